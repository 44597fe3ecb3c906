#include "checking/single_rules.h"

namespace th::checking {

bool SingleRules::is_true(int k, std::uint32_t recno, std::string_view dv_sele1,
                          std::string_view dl_sele1) {
  auto result = rules_->rule_true(k, recno, dv_sele1, dl_sele1);
  if (result) return *result;
  // The record check pass of the same run told of a rule that does not compile.
  if (!rules_->compiles(k)) return false;
  auto& reported = reported_[static_cast<std::size_t>(k - 1)];
  if (!reported) {
    reported = true;
    ui_->stop_box(rules_->fault_message(k, result.error()));
  }
  return false;
}

}  // namespace th::checking
