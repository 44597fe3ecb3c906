#include "checking/relation_check.h"

#include <array>
#include <exception>
#include <optional>
#include <vector>

#include "checking/error_listing.h"
#include "checking/listing_writer.h"
#include "checking/reference_codes.h"
#include "checking/relation_dialog_model.h"
#include "checking/relation_pairs.h"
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

// The relation rules bound to the two copies: b selected, a2 by its alias.
// Every non-blank rule of the table is used; a rule that cannot be evaluated
// on a pair counts as not true there and stays in use for the others, and is
// reported once when the pass ends.
class RelationRules {
 public:
  RelationRules(const session::Context& ctx, ui::Ui& ui, const dbf::Table& b, const dbf::Table& a2)
      : ui_(ui) {
    b_ = scope_.add_table("b", b);
    a2_ = scope_.add_table("a2", a2);
    define_context_values(scope_, ctx);
    dv_sele1_ = scope_.define("dv_sele1", expr::Value::of_text(""));
    dl_sele1_ = scope_.define("dl_sele1", expr::Value::of_text(""));
    for (int k = 1; k <= static_cast<int>(kMaxRules); ++k) {
      Rule& rule = rules_[static_cast<std::size_t>(k - 1)];
      const std::string& entry = ctx.rules.arqui_tac[static_cast<std::size_t>(k - 1)];
      rule.text = std::string(text::trim(entry));
      if (rule.text.empty()) continue;
      auto compiled = expr::compile_rule(entry, scope_);
      if (compiled)
        rule.expr.emplace(std::move(compiled).value());
      else
        ui_.stop_box(rule_fault_message(k, text::tcvn3_to_utf8(rule.text), compiled.error()));
    }
  }

  // Both copies on the records of one pair.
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
    if (rule.failures++ == 0) {
      rule.first_failure = scope_.recno(a2_);
      rule.reason = result.error();
    }
    return nullptr;
  }

  // One message per rule that could not be evaluated on some pairs.
  void report_failures() {
    for (int k = 1; k <= static_cast<int>(kMaxRules); ++k) {
      const Rule& rule = rules_[static_cast<std::size_t>(k - 1)];
      if (rule.failures == 0) continue;
      ui_.stop_box("Công thức số " + std::to_string(k) + " không tính được ở " +
                   std::to_string(rule.failures) + " bản ghi, đầu tiên là bản ghi " +
                   std::to_string(rule.first_failure) + " của biểu 01A:\n" +
                   text::tcvn3_to_utf8(rule.text) + "\n" + rule.reason);
    }
  }

 private:
  struct Rule {
    std::string text;
    std::optional<expr::Expr> expr;  // nothing: blank or faulty
    std::uint32_t failures = 0, first_failure = 0;
    std::string reason;  // of the first failure
  };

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
  const auto forms = tables::relation_forms();
  return {named(forms.a2.code), named(forms.b.code)};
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

  auto pairs = RelationPairs::make(ctx.fs, pair.a2, pair.b);
  if (!pairs) throw dbf::Error(pairs.error());
  const dbf::Table& a2 = pairs->a2();
  const int dv_field = a2.field("dv"), dl_field = a2.field("dl");
  RelationRules rules(ctx, ui, pairs->b(), a2);
  std::string dv_buf, dl_buf;
  for (const auto& p : pairs->pairs()) {
    const auto dv = trimmed_lower(a2.raw(p.a2, dv_field), dv_buf);
    const auto dl = trimmed_lower(a2.raw(p.a2, dl_field), dl_buf);
    rules.stand_on(p.b, p.a2, dv, dl);
    for (int k = 1; k <= static_cast<int>(kMaxRules); ++k)
      if (const std::string* rule = rules.true_rule(k)) out.bytes_line(dv, dl, *rule);
  }
  rules.report_failures();
  out.line("99", "9999", relation::closing);
  out.close();
  // The copies are never saved: what was added to them never reaches a file.
}

void kiemtra_quanhe_01a_01b(session::Context& ctx, ui::Ui& ui) {
  session::khoi_tao_bien(ctx, session::k::chuyen, ctx.sobieu);
  prgqhe_01a_01b_1(ctx, ui, session::k::chuyen);
}

}  // namespace th::checking
