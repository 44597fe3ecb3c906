#include "checking/relation_check.h"

#include <array>
#include <exception>
#include <optional>
#include <unordered_map>
#include <unordered_set>
#include <vector>

#include "checking/error_listing.h"
#include "checking/listing_writer.h"
#include "checking/reference_codes.h"
#include "checking/relation_dialog_model.h"
#include "checking/rule_loading.h"
#include "checking/rule_set.h"
#include "platform/expr/expr.h"
#include "platform/text/tcvn3.h"
#include "platform/text/xbase_text.h"
#include "session/khoi_tao_bien.h"
#include "tables/forms.h"
#include "tables/open_table.h"

namespace th::checking {

namespace {

// The key of a record: its unit and article, each trimmed. The two are kept
// apart, so that files with other widths of dv and dl still meet and unit 1
// with article 193 is not unit 11 with article 93.
std::string relation_key(std::string_view dv, std::string_view dl) {
  std::string key(text::trim(dv));
  key += '\0';
  key += text::trim(dl);
  return key;
}

// A working copy: the data file read whole and held buffered, so that the
// records added for missing keys stay in memory and the file is never written.
struct Copy {
  dbf::Table table;
  int dv, dl;

  explicit Copy(dbf::Table t) : table(std::move(t)), dv(table.field("dv")), dl(table.field("dl")) {}
  std::string key(std::uint32_t r) const {
    return relation_key(table.raw(r, dv), table.raw(r, dl));
  }
};

Copy open_copy(const session::Context& ctx, const files::LogicalPath& path) {
  return Copy(tables::open_table_or_throw(ctx.fs, path, dbf::Mode::Buffered));
}

// Adds to `to` a record of zeros for every key of `from` that `to` lacks.
void add_missing_keys(Copy& to, const Copy& from) {
  std::unordered_set<std::string> keys;
  for (std::uint32_t r = 1; r <= to.table.record_count(); ++r) keys.insert(to.key(r));
  std::vector<int> figures;
  for (int i = 1; i <= tables::find_form("01A")->figures; ++i)
    if (const int f = to.table.field_index("c" + std::to_string(i)); f >= 0) figures.push_back(f);
  const std::uint32_t given = from.table.record_count();
  for (std::uint32_t r = 1; r <= given; ++r) {
    if (!keys.insert(from.key(r)).second) continue;
    const auto added = to.table.append_blank();
    to.table.set_text(added, to.dv, text::trim(from.table.raw(r, from.dv)));
    to.table.set_text(added, to.dl, text::trim(from.table.raw(r, from.dl)));
    for (const int f : figures) to.table.set_number(added, f, 0);
  }
}

// The relation rules bound to the two copies: b selected, a2 by its alias.
class RelationRules {
 public:
  RelationRules(const session::Context& ctx, ui::Ui& ui, const Copy& b, const Copy& a2) : ui_(ui) {
    b_ = scope_.add_table("b", b.table);
    a2_ = scope_.add_table("a2", a2.table);
    define_context_values(scope_, ctx);
    dv_sele1_ = scope_.define("dv_sele1", expr::Value::of_text(""));
    dl_sele1_ = scope_.define("dl_sele1", expr::Value::of_text(""));
    for (int k = 1; k <= ctx.rules.soqt && k <= static_cast<int>(kMaxRules); ++k) {
      Rule& rule = rules_[static_cast<std::size_t>(k - 1)];
      const std::string& entry = ctx.rules.arqui_tac[static_cast<std::size_t>(k - 1)];
      rule.text = std::string(text::trim(entry));
      if (rule.text.empty()) continue;
      auto compiled = expr::compile_rule(entry, scope_);
      if (compiled) {
        rule.expr.emplace(std::move(compiled).value());
      } else {
        report(k, compiled.error());
      }
    }
  }

  // Both copies on the records of one key; b_rec 0 when b has none.
  void stand_on(std::uint32_t b_rec, std::uint32_t a2_rec, std::string_view dv,
                std::string_view dl) {
    scope_.go(b_, b_rec);
    scope_.go(a2_, a2_rec);
    scope_.set_text(dv_sele1_, dv);
    scope_.set_text(dl_sele1_, dl);
  }

  // The trimmed text of rule k when it is true for the records stood on.
  const std::string* true_rule(int k) {
    Rule& rule = rules_[static_cast<std::size_t>(k - 1)];
    if (!rule.expr) return nullptr;
    auto result = rule.expr->test();
    if (result) return *result ? &rule.text : nullptr;
    report(k, "bản ghi " + std::to_string(scope_.recno(a2_)) + ": " + result.error());
    rule.expr.reset();
    return nullptr;
  }

 private:
  struct Rule {
    std::string text;
    std::optional<expr::Expr> expr;  // nothing: blank, faulty, or failed in this run
  };
  void report(int k, std::string_view reason) {
    const auto& rule = rules_[static_cast<std::size_t>(k - 1)];
    ui_.stop_box(rule_fault_message(k, text::tcvn3_to_utf8(rule.text), reason));
  }

  ui::Ui& ui_;
  expr::Scope scope_;
  int b_ = -1, a2_ = -1, dv_sele1_ = -1, dl_sele1_ = -1;
  std::array<Rule, kMaxRules> rules_;
};

// The eighth character of the level text: "T" of "1. Cấp Tỉnh".
bool province_level(std::string_view level) {
  const std::string bytes = text::tcvn3(level);
  return bytes.size() > 7 && bytes[7] == 'T';
}

}  // namespace

RelationPair relation_pair(const session::Context& ctx) {
  const std::string form(text::trim(ctx.sobieu));
  const std::string name = ctx.tepdulieu.filename();
  const auto named = [&](std::string_view other) {
    std::string n = name;
    // The form part follows the one-letter prefix H or T.
    if (n.size() > form.size() && n.compare(1, form.size(), form) == 0)
      n.replace(1, form.size(), other);
    return *session::form_data_directory(ctx.paths, other) / n;
  };
  return {named("01A"), named("01B")};
}

bool prepare_relation(session::Context& ctx, ui::Ui& ui, std::string_view level) {
  ctx.cap = std::string(level);
  ctx.bieu = relation::bieu;
  const RelationPair pair = relation_pair(ctx);
  const bool tinh = province_level(level);
  if (!ctx.fs.exists(pair.a2)) {
    ui.stop_box((tinh ? relation::missing_01a_tinh : relation::missing_01a_huyen) + pair.a2.str() +
                "!");
    return false;
  }
  if (!ctx.fs.exists(pair.b)) {
    ui.stop_box((tinh ? relation::missing_01b_tinh : relation::missing_01b_huyen) + pair.b.str() +
                "!");
    return false;
  }
  return load_rules(ctx, ui, ctx.paths.tepquitaca2_b, relation::no_rules);
}

void prgqhe_01a_01b_1(session::Context& ctx, ui::Ui& ui, std::string_view level) {
  if (!prepare_relation(ctx, ui, level)) return;
  RelationDialogModel dialog(ctx, ui);
  ui.run_dialog(dialog);
  if (dialog.fault()) std::rethrow_exception(dialog.fault());
}

void prgqhe_01a_01b(session::Context& ctx, ui::Ui& ui) {
  const RelationPair pair = relation_pair(ctx);
  ListingWriter out(ctx, listing::text_width);
  out.bytes_line({}, {},
                 text::tcvn3(relation::head_start) + text::tcvn3(ctx.cap).substr(3) +
                     text::tcvn3(relation::head_end));

  Copy b = open_copy(ctx, pair.b);
  Copy a2 = open_copy(ctx, pair.a2);
  add_missing_keys(b, a2);
  add_missing_keys(a2, b);

  // The 01B record a key relates to is the first of that key.
  std::unordered_map<std::string, std::uint32_t> b_of_key;
  for (std::uint32_t r = 1; r <= b.table.record_count(); ++r) b_of_key.try_emplace(b.key(r), r);

  RelationRules rules(ctx, ui, b, a2);
  std::string dv_buf, dl_buf;
  for (const auto r : dbf::order_by(a2.table, [&](std::uint32_t r) { return a2.key(r); })) {
    const auto it = b_of_key.find(a2.key(r));
    const auto dv = trimmed_lower(a2.table.raw(r, a2.dv), dv_buf);
    const auto dl = trimmed_lower(a2.table.raw(r, a2.dl), dl_buf);
    rules.stand_on(it == b_of_key.end() ? 0 : it->second, r, dv, dl);
    for (int k = 1; k <= ctx.rules.soqt && k <= static_cast<int>(kMaxRules); ++k)
      if (const std::string* rule = rules.true_rule(k)) out.bytes_line(dv, dl, *rule);
  }
  out.line("99", "9999", relation::closing);
  out.close();
  // The copies are closed unsaved: what was added to them never reaches a file.
  b.table.close();
  a2.table.close();
}

void kiemtra_quanhe_01a_01b(session::Context& ctx, ui::Ui& ui) {
  session::khoi_tao_bien(ctx, session::k::chuyen, ctx.sobieu);
  prgqhe_01a_01b_1(ctx, ui, session::k::chuyen);
}

}  // namespace th::checking
