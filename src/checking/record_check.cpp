#include "checking/record_check.h"

#include <string>

#include "checking/check_steps.h"
#include "checking/error_code.h"
#include "checking/rule_rows.h"

namespace th::checking {

ErrorCodes record_check_pass(const dbf::Table& data, const DataFields& f, const References& refs,
                             RuleSet& rules, bool lowers_codes, ui::Ui& ui,
                             ui::Progress& progress) {
  rules.begin_pass(ui);
  ErrorCodes codes(data.record_count());
  RuleRows chunk(data, f);
  std::vector<Verdict> verdicts(RuleRows::kRows);
  auto judge = [&] {
    const auto& rows = chunk.rows();
    rules.judge(rows, std::span(verdicts).first(rows.size()));
    for (std::size_t j = 0; j < rows.size(); ++j) {
      const RuleRow& row = rows[j];
      const bool wrong = verdicts[j] == Verdict::True || !refs.unit_known(row.dv_sele1) ||
                         refs.code_state(row.dl_sele1) != CodeState::Known;
      // A rule that could not be evaluated leaves the record as it was.
      if (!wrong && verdicts[j] == Verdict::Unknown) continue;
      const int code = codes[row.recno];
      codes.set(row.recno, lowers_codes ? loi::after_record_check(code, wrong)
                                        : loi::after_record_check_01c(code, wrong));
    }
    chunk.clear();
  };
  const std::uint32_t n = data.record_count();
  for (std::uint32_t r = 1; r <= n; ++r) {
    if (r % RuleRows::kRows == 1) progress.go_on(steps::record_check, r - 1, n);
    const int code = codes.read(data, f, r);
    // Only 0 (and 1 where the pass lowers) can change: the others need no look.
    if (!loi::is_clean(code) && !(loi::is_plain_error(code) && lowers_codes)) continue;
    chunk.add(r);
    if (chunk.full()) judge();
  }
  judge();
  rules.end_pass(ui);
  return codes;
}

}  // namespace th::checking
