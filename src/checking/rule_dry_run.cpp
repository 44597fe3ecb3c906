#include "checking/rule_dry_run.h"

#include <algorithm>
#include <bit>
#include <functional>
#include <span>
#include <utility>

#include "checking/key_order.h"
#include "checking/reference_codes.h"
#include "checking/relation_check.h"
#include "checking/relation_pairs.h"
#include "checking/rule_binding.h"
#include "checking/rule_loading.h"
#include "checking/rule_rows.h"
#include "checking/rule_set.h"
#include "platform/expr/expr.h"
#include "platform/expr/scope.h"
#include "platform/text/tcvn3.h"
#include "platform/text/xbase_text.h"
#include "session/khoi_tao_bien.h"
#include "tables/forms.h"
#include "tables/open_table.h"

namespace th::checking {

namespace {

// The text spells out 25 while the code compares with kMaxRules, so the two have to change
// together.
constexpr const char* kNotLoaded =
    "Không được dùng: kiểm tra chỉ nạp 25 công thức đầu tiên của bảng";

// The tables a rule can name, the selected one first, by alias.
struct Named {
  std::string alias;
  // Not owned: the table has to outlive the list that names it.
  const dbf::Table* table;
};

// A field a rule names, shown with its value beside a flagged record.
struct Shown {
  std::size_t table;  // index into the Named list
  int field;
  std::string label;  // as the rule writes it: "c1", "a2.c1"
};

std::string decoded(std::string_view bytes) {
  return text::tcvn3_to_utf8(text::trim(bytes));
}

// The fields of the tables that a rule names, each once, in the order written.
std::vector<Shown> shown_fields(std::string_view rule, const std::vector<Named>& tables) {
  std::vector<Shown> out;
  auto tree = expr::parse(rule);
  if (!tree) return out;
  auto table_of = [&](std::string_view alias) -> std::optional<std::size_t> {
    for (std::size_t i = 0; i < tables.size(); ++i)
      if (text::lower(alias) == text::lower(tables[i].alias)) return i;
    return std::nullopt;
  };
  auto add = [&](std::size_t t, const std::string& name) {
    // A name the table has no field for, such as a value defined in the scope, is left out of the
    // display.
    const int field = tables[t].table->field_index(name);
    if (field < 0) return;
    for (const auto& s : out)
      if (s.table == t && s.field == field) return;
    out.push_back({t, field, t == 0 ? name : tables[t].alias + "." + name});
  };
  // Walked with a stack (the tree may be deep), children pushed last first
  // so that the names come out in the order they are written.
  std::vector<std::pair<int, std::size_t>> todo{{tree->root, 0}};
  while (!todo.empty()) {
    // Copied rather than referenced, because pop_back destroys the entry.
    const auto [n, t] = todo.back();
    todo.pop_back();
    const expr::SyntaxNode& node = tree->node(n);
    std::size_t inner = t;
    switch (node.kind) {
      case expr::SyntaxKind::Name:
        add(t, node.text);
        break;
      case expr::SyntaxKind::Qualified:
        // A name under an alias that is not in the list is dropped, not looked up in the current
        // table.
        if (const auto q = table_of(node.alias)) add(*q, node.text);
        break;
      case expr::SyntaxKind::InAlias:
        // Everything below this node takes its bare names from the alias's table; an unknown alias
        // keeps the table of the outer level.
        inner = table_of(node.alias).value_or(t);
        break;
      default:
        break;
    }
    for (auto it = node.children.rbegin(); it != node.children.rend(); ++it)
      todo.emplace_back(*it, inner);
  }
  return out;
}

// recnos runs parallel to tables, one record number for each. With c1 holding 5 in the selected
// table and 7 in a2, the labels c1 and a2.c1 give "c1=5 a2.c1=7".
std::string shown_values(const std::vector<Shown>& shown, const std::vector<Named>& tables,
                         const std::vector<std::uint32_t>& recnos) {
  std::string out;
  for (const auto& s : shown) {
    if (!out.empty()) out += ' ';
    out += s.label + "=" + decoded(tables[s.table].table->raw(recnos[s.table], s.field));
  }
  return out;
}

// The trials of rules 1 to 25 over records visited one by one: stand(i) puts
// the tables on the i-th record, test(k) evaluates rule k (from 1) there and
// flagged(k, i) describes the record. A rule that fails on a record gets its
// fault and leaves the run, as it leaves a check's pass.
void run_trials(DryRun& out, std::size_t records, const std::function<void(std::size_t)>& stand,
                const std::function<Result<bool>(int)>& test,
                const std::function<FlaggedRecord(int, std::size_t)>& flagged,
                const std::function<std::uint32_t(std::size_t)>& recno) {
  // A flagged that holds a value, even 0, marks a rule as fit to run; one with a fault has none
  // and is left out. The numbers stored here start at 1, which frees 0 to mean a rule that has
  // dropped out.
  std::vector<int> running;
  for (std::size_t i = 0; i < out.rules.size(); ++i)
    if (out.rules[i].flagged && i < kMaxRules) running.push_back(static_cast<int>(i) + 1);
  for (std::size_t i = 0; i < records; ++i) {
    stand(i);
    bool any = false;
    for (auto& k : running) {
      if (k == 0) continue;
      auto& trial = out.rules[static_cast<std::size_t>(k - 1)];
      auto result = test(k);
      if (!result) {
        trial.fault = "Bản ghi " + std::to_string(recno(i)) + ": " + result.error();
        // The count and samples gathered so far are discarded: a rule true on two records that
        // fails on the third ends with the fault alone. The two records stay counted in
        // flagged_by_any.
        trial.flagged.reset();
        trial.first.clear();
        // Zeroed instead of erased, since erasing would invalidate the loop that is walking
        // running.
        k = 0;
        continue;
      }
      if (!*result) continue;
      any = true;
      // The count goes on after the samples are full, so it can exceed the size of first.
      ++*trial.flagged;
      if (trial.first.size() < kFirstFlagged) trial.first.push_back(flagged(k, i));
    }
    // Counts records, not hits: one that rules 2 and 5 both flag raises each of their counts by 1
    // and this total by 1.
    if (any) ++out.flagged_by_any;
  }
  out.records = static_cast<std::uint32_t>(records);
}

// The rules as the templates see them, when there is nothing to try them on.
void template_faults(DryRun& out, const session::Context& ctx, const RuleTarget& target,
                     const dbf::Table& rule_table) {
  const TemplateBinding binding(ctx, target);
  const int qui_tac = rule_table.field("qui_tac");
  for (std::uint32_t r = 1; r <= rule_table.record_count(); ++r) {
    auto& trial = out.rules[r - 1];
    if (r > kMaxRules)
      trial.fault = kNotLoaded;
    else if (const auto fault = binding.fault(rule_table.raw(r, qui_tac)))
      trial.fault = fault->text;
  }
}

DryRun form_run(const session::Context& ctx, const RuleTarget& target,
                const dbf::Table& rule_table) {
  DryRun out;
  out.rules.resize(rule_table.record_count());
  const tables::Form& form = *tables::find_form(target.form);
  session::Context c = ctx;
  session::khoi_tao_bien(c, session::k::chuyen, form.code);
  c.bieu = tables::rule_bieu(form);
  out.source = c.tepdulieu.str();
  if (!c.fs.exists(c.tepdulieu)) {
    out.error = "Không có tệp " + c.tepdulieu.str() + "!";
    out.data_missing = true;
    template_faults(out, ctx, target, rule_table);
    return out;
  }
  auto data = tables::open_table(c.fs, c.tepdulieu, dbf::Mode::ReadOnly);
  if (!data) {
    out.error = data.error();
    template_faults(out, ctx, target, rule_table);
    return out;
  }
  const auto fields = DataFields::of(*data, form.key_field());
  const auto order = unit_article_order(*data, fields);
  const auto list = quitac_tep_mang(rule_table);
  RuleSet rules(list, *data, c);
  const std::vector<Named> named{{"KT", &*data}};
  std::vector<std::vector<Shown>> shown(out.rules.size());
  for (std::size_t i = 0; i < out.rules.size(); ++i) {
    auto& trial = out.rules[i];
    const int k = static_cast<int>(i) + 1;
    if (i >= kMaxRules) {
      trial.fault = kNotLoaded;
    } else if (auto fault = rules.compile_fault(k)) {
      trial.fault = fault->text;
    } else {
      trial.flagged = 0;
      shown[i] = shown_fields(list.arqui_tac[i], named);
    }
  }
  // Every rule once over each batch of records in stored order, as the
  // check runs them; the trials then take the records in key order.
  const std::uint32_t n = data->record_count();
  std::vector<std::uint32_t> trues(std::size_t(n) + 1), faults(std::size_t(n) + 1);
  RuleRows batch(*data, fields);
  for (std::uint32_t first = 1; first <= n; first += RuleRows::kRows) {
    const std::uint32_t last = std::min<std::uint32_t>(n, first + RuleRows::kRows - 1);
    for (std::uint32_t r = first; r <= last; ++r) batch.add(r);
    rules.judge_each(batch.rows(), std::span(trues).subspan(first, last - first + 1),
                     std::span(faults).subspan(first, last - first + 1));
    batch.clear();
  }
  // Bit b of the masks is rule numbers[b]; the rules that compile run.
  const auto& numbers = rules.numbers();
  std::uint32_t running = 0;
  for (std::size_t b = 0; b < numbers.size(); ++b)
    if (out.rules[static_cast<std::size_t>(numbers[b] - 1)].flagged) running |= 1u << b;
  std::string dv_buf, code_buf;
  for (const auto r : order) {
    // A rule that fails on a record gets its fault and leaves the run, as it
    // leaves a check's pass.
    for (std::uint32_t f = faults[r] & running; f != 0; f &= f - 1) {
      const int b = std::countr_zero(f);
      const int k = numbers[static_cast<std::size_t>(b)];
      auto& trial = out.rules[static_cast<std::size_t>(k - 1)];
      const auto why = rules.rule_true(k, r, trimmed_lower(data->raw(r, fields.dv), dv_buf),
                                       trimmed_lower(data->raw(r, fields.code), code_buf));
      trial.fault = "Bản ghi " + std::to_string(r) + ": " + (why ? std::string() : why.error());
      trial.flagged.reset();
      trial.first.clear();
      running &= ~(1u << b);
    }
    const std::uint32_t t = trues[r] & running;
    if (t == 0) continue;
    ++out.flagged_by_any;
    for (std::uint32_t left = t; left != 0; left &= left - 1) {
      const auto b = static_cast<std::size_t>(std::countr_zero(left));
      auto& trial = out.rules[static_cast<std::size_t>(numbers[b] - 1)];
      ++*trial.flagged;
      if (trial.first.size() < kFirstFlagged)
        trial.first.push_back(FlaggedRecord{
            r, decoded(data->raw(r, fields.dv)), decoded(data->raw(r, fields.code)),
            shown_values(shown[static_cast<std::size_t>(numbers[b] - 1)], named, {r})});
    }
  }
  out.records = static_cast<std::uint32_t>(order.size());
  return out;
}

DryRun relation_run(const session::Context& ctx, const RuleTarget& target,
                    const dbf::Table& rule_table) {
  DryRun out;
  out.rules.resize(rule_table.record_count());
  // The pair the relation command compares at its district level.
  session::Context c = ctx;
  // Precedes the two calls below because relation_pair takes the form part of the file name from
  // sobieu.
  c.sobieu = session::k::cphan_a2;
  session::khoi_tao_bien(c, session::k::chuyen, c.sobieu);
  c.bieu = relation::bieu;
  const RelationPair files = relation_pair(c);
  out.source = files.a2.str() + " – " + files.b.str();
  if (!c.fs.exists(files.a2))
    out.error = relation::missing_01a_huyen + files.a2.str() + "!";
  else if (!c.fs.exists(files.b))
    out.error = relation::missing_01b_huyen + files.b.str() + "!";
  // Fixed before the files are opened, so a file that is there but unreadable does not count as
  // missing.
  out.data_missing = !out.error.empty();
  // A missing file becomes a failure with the message already composed, so one branch below serves
  // missing and unreadable files alike.
  auto pairs = out.error.empty() ? RelationPairs::make(c.fs, files.a2, files.b)
                                 : Result<RelationPairs>::failure(out.error);
  if (!pairs) {
    out.error = pairs.error();
    template_faults(out, ctx, target, rule_table);
    return out;
  }
  expr::Scope scope;
  const RelationSlots slots = relation_scope(scope, pairs->b(), pairs->a2(), c);
  const auto list = quitac_tep_mang(rule_table);
  // The order b, a2 must match the record numbers passed to shown_values further down: index 0 is
  // the 01B record, index 1 the 01A record.
  const std::vector<Named> named{{"b", &pairs->b()}, {"a2", &pairs->a2()}};
  // Slot i belongs to rule i + 1 and stays empty for a rule that is blank, faulty or beyond the
  // limit.
  std::vector<std::optional<expr::Expr>> compiled(out.rules.size());
  std::vector<std::vector<Shown>> shown(out.rules.size());
  for (std::size_t i = 0; i < out.rules.size(); ++i) {
    auto& trial = out.rules[i];
    if (i >= kMaxRules) {
      trial.fault = kNotLoaded;
      continue;
    }
    if (text::trim(list.arqui_tac[i]).empty()) {
      trial.flagged = 0;  // a blank rule is passed over, as the check passes it
      continue;
    }
    auto rule = expr::compile_rule(list.arqui_tac[i], scope);
    if (!rule) {
      trial.fault = rule.error();
      continue;
    }
    compiled[i].emplace(std::move(rule).value());
    trial.flagged = 0;
    shown[i] = shown_fields(list.arqui_tac[i], named);
  }
  const auto& all = pairs->pairs();
  const dbf::Table& a2 = pairs->a2();
  const int dv = a2.field("dv"), dl = a2.field("dl");
  std::string dv_buf, dl_buf;
  run_trials(
      out, all.size(),
      [&](std::size_t i) {
        // Both tables and both codes move together, since a rule may combine them; a step left out
        // would test it on a mix of two pairs.
        scope.go(slots.b, all[i].b);
        scope.go(slots.a2, all[i].a2);
        scope.set_text(slots.dv_sele1, trimmed_lower(a2.raw(all[i].a2, dv), dv_buf));
        scope.set_text(slots.dl_sele1, trimmed_lower(a2.raw(all[i].a2, dl), dl_buf));
      },
      [&](int k) {
        const auto& rule = compiled[static_cast<std::size_t>(k - 1)];
        // Only a blank rule arrives here without an expression, as faulty ones were never
        // admitted; false keeps its count at 0.
        return rule ? rule->test() : Result<bool>(false);
      },
      [&](int k, std::size_t i) {
        // The codes come from the 01A copy even when only 01B had the key, because pairing added a
        // record with that unit and article there. The number shown can then lie past the records
        // of the 01A file itself.
        return FlaggedRecord{
            all[i].a2, decoded(a2.raw(all[i].a2, dv)), decoded(a2.raw(all[i].a2, dl)),
            shown_values(shown[static_cast<std::size_t>(k - 1)], named, {all[i].b, all[i].a2})};
      },
      [&](std::size_t i) { return all[i].a2; });
  return out;
}

}  // namespace

DryRun dry_run(const session::Context& ctx, const RuleTarget& target,
               const dbf::Table& rule_table) {
  return target.relation() ? relation_run(ctx, target, rule_table)
                           : form_run(ctx, target, rule_table);
}

}  // namespace th::checking
