#pragma once
// Single evaluations of the loaded rules, rule k by itself against one record,
// as the dialog's rule labels and the listing's rule lines need them. A rule
// that cannot be evaluated counts as not true and is reported once for as
// long as the evaluator lives, not at every row; one that does not compile
// is not reported again, as the record check pass of the run told of it.
#include <array>
#include <cstdint>
#include <string_view>

#include "checking/rule_loading.h"
#include "checking/rule_set.h"
#include "platform/ui/ui.h"

namespace th::checking {

/// Rule k of a rule set, one at a time.
class SingleRules {
 public:
  SingleRules(RuleSet& rules, ui::Ui& ui) : rules_(&rules), ui_(&ui) {}
  /// Rule k (1 to 25) is true for the record, with dv_sele1 and dl_sele1
  /// given trimmed and lower-cased; a blank entry is not true.
  bool is_true(int k, std::uint32_t recno, std::string_view dv_sele1, std::string_view dl_sele1);

 private:
  RuleSet* rules_;
  ui::Ui* ui_;
  std::array<bool, kMaxRules> reported_{};
};

}  // namespace th::checking
