#pragma once
// Single evaluations of the loaded rules, rule k by itself against one record,
// as the dialog's rule labels and the listing's rule lines need them. A rule
// that cannot be evaluated counts as not true and is reported once for as
// long as the evaluator lives, not at every row; one that does not compile
// is not reported again, as the record check pass of the run told of it.
#include <array>
#include <cstdint>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "checking/rule_loading.h"
#include "checking/rule_set.h"
#include "platform/ui/ui.h"

namespace th::checking {

/// Rule k of a rule set, one at a time.
class SingleRules {
 public:
  SingleRules(RuleSet& rules, ui::Ui& ui) : rules_(&rules), ui_(&ui) {}
  /// Rule k (1 to 25) on the record, with dv_sele1 and dl_sele1 given trimmed
  /// and lower-cased: True, NotTrue (a blank entry too), or Unknown where it
  /// cannot be evaluated (reported the first time).
  Verdict judge(int k, std::uint32_t recno, std::string_view dv_sele1, std::string_view dl_sele1);
  /// judge() of rule k on each of rows, into verdicts (as many).
  void judge(int k, std::span<const RuleRow> rows, std::vector<Verdict>& verdicts);
  /// Every rule of the set on each of rows at once (RuleSet::judge_each),
  /// each rule that cannot be evaluated on one of them reported as judge() does.
  void judge_each(std::span<const RuleRow> rows, std::span<std::uint32_t> true_rules,
                  std::span<std::uint32_t> faults);

 private:
  /// Reports rule k for the reason, the first time only.
  void report(int k, const std::string& reason);

  RuleSet* rules_;
  ui::Ui* ui_;
  std::array<bool, kMaxRules> reported_{};
};

}  // namespace th::checking
