#include "checking/record_check.h"

#include <string>

#include "checking/error_code.h"

namespace th::checking {

void record_check_pass(dbf::Table& data, const std::vector<std::uint32_t>& order,
                       const DataFields& f, const References& refs, RuleSet& rules,
                       bool lowers_codes, ui::Ui& ui) {
  rules.begin_pass(ui);
  std::string dv_buf, code_buf;
  for (const std::uint32_t r : order) {
    const int code = error_code(data, f, r);
    // Only 0 (and 1 where the pass lowers) can change: the others need no look.
    if (!loi::is_clean(code) && !(loi::is_plain_error(code) && lowers_codes)) continue;
    const auto dv = trimmed_lower(data.raw(r, f.dv), dv_buf);
    const auto second = trimmed_lower(data.raw(r, f.code), code_buf);
    const bool wrong = rules.any_true(r, dv, second, ui) || !refs.unit_known(dv) ||
                       refs.code_state(second) != CodeState::Known;
    set_error_code(data, f, r, code,
                   lowers_codes ? loi::after_record_check(code, wrong)
                                : loi::after_record_check_01c(code, wrong));
  }
}

}  // namespace th::checking
