/*
 * Evaluates rules one by one through a RuleSet and shows a stop box the first time a rule cannot
 * be evaluated. The flags in reported_ are shared by the three evaluating methods, so a rule
 * reported by one is not reported again by another. The batch methods learn just that a row failed
 * and call rule_true on it to get the reason.
 */
#include "checking/single_rules.h"

#include <bit>

namespace th::checking {

Verdict SingleRules::judge(int k, std::uint32_t recno, std::string_view dv_sele1,
                           std::string_view dl_sele1) {
  // A rule that does not compile is left out, as the record check pass of the
  // same run left it out when it told of it.
  if (!rules_->compiles(k)) return Verdict::NotTrue;
  auto result = rules_->rule_true(k, recno, dv_sele1, dl_sele1);
  if (result) return *result ? Verdict::True : Verdict::NotTrue;
  report(k, result.error());
  return Verdict::Unknown;
}

void SingleRules::judge(int k, std::span<const RuleRow> rows, std::vector<Verdict>& verdicts) {
  verdicts.resize(rows.size());
  rules_->judge_rule(k, rows, verdicts);
  // Once the rule is reported, the search for a failing row has nothing left to deliver; the
  // verdicts are already filled in.
  if (reported_[static_cast<std::size_t>(k - 1)]) return;
  for (std::size_t j = 0; j < rows.size(); ++j) {
    if (verdicts[j] != Verdict::Unknown) continue;
    const RuleRow& row = rows[j];
    // error() is valid here because the same rule has just failed on this row in the batch.
    report(k, rules_->rule_true(k, row.recno, row.dv_sele1, row.dl_sele1).error());
    return;
  }
}

void SingleRules::judge_each(std::span<const RuleRow> rows, std::span<std::uint32_t> true_rules,
                             std::span<std::uint32_t> faults) {
  rules_->judge_each(rows, true_rules, faults);
  const auto& numbers = rules_->numbers();
  for (std::size_t j = 0; j < rows.size(); ++j) {
    // Visits the set bits from the lowest up, clearing one each time: 0b10100 gives index 2, then
    // 4, and numbers turns these into rule numbers.
    for (std::uint32_t left = faults[j]; left != 0; left &= left - 1) {
      const int k = numbers[static_cast<std::size_t>(std::countr_zero(left))];
      if (reported_[static_cast<std::size_t>(k - 1)]) continue;
      const RuleRow& row = rows[j];
      report(k, rules_->rule_true(k, row.recno, row.dv_sele1, row.dl_sele1).error());
    }
  }
}

void SingleRules::report(int k, const std::string& reason) {
  auto& reported = reported_[static_cast<std::size_t>(k - 1)];
  if (reported) return;
  // Set before the box opens, so an evaluation made while it is shown does not report the rule
  // again.
  reported = true;
  ui_->stop_box(rules_->fault_message(k, reason));
}

}  // namespace th::checking
