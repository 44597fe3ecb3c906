/*
 * Walks the table in blocks of record numbers and works out each record's new code without writing
 * to the table. Within a block it reads the codes, gathers the records whose code may change, has
 * the rules judge them together, then joins each verdict with the reference findings. The rule set
 * is bracketed by begin_pass and end_pass, so judging happens only between the two.
 */
#include "checking/record_check.h"

#include <algorithm>
#include <span>

#include "checking/check_steps.h"
#include "checking/error_code.h"
#include "checking/rule_rows.h"

namespace th::checking {

ErrorCodes record_check_pass(const dbf::Table& data, const DataFields& f, const References& refs,
                             RuleSet& rules, bool lowers_codes, ui::Ui& ui, ui::Progress& progress,
                             const AlsoOnTheWay& also, KeptFindings* kept) {
  rules.begin_pass(ui);
  const std::uint32_t n = data.record_count();
  ErrorCodes codes(n);
  RuleRows rows(data, f);
  // Sized once for a full block; a batch never outgrows them, as it is emptied after each block.
  std::vector<Verdict> verdicts(RuleRows::kRows);
  std::vector<std::uint32_t> trues(RuleRows::kRows), faults(RuleRows::kRows);
  if (kept) *kept = {};
  for (std::uint32_t first = 1; first <= n; first += RuleRows::kRows) {
    // With n = 10 and kRows = 4 the blocks are 1-4, 5-8 and 9-10.
    const std::uint32_t last = std::min<std::uint32_t>(n, first + RuleRows::kRows - 1);
    progress.go_on(steps::record_check, first - 1, n);
    for (std::uint32_t r = first; r <= last; ++r) {
      // The walk runs ahead of the system's own fetching across pages.
      __builtin_prefetch(data.record(std::min(r + kFetchAhead, last)).data());
      const int code = codes.read(data, f, r);
      // Only 0 (and 1 where the pass lowers) can change: the others need no look.
      if (loi::is_clean(code) || (loi::is_plain_error(code) && lowers_codes))
        rows.add(r);
      else if (kept)
        kept->records.emplace_back(r, kUnsettled);
    }
    if (also) also(first, last);
    const auto& batch = rows.rows();
    const std::size_t m = batch.size();
    if (kept)
      rules.judge(batch, std::span(verdicts).first(m), std::span(trues).first(m),
                  std::span(faults).first(m));
    else
      rules.judge(batch, std::span(verdicts).first(m));
    for (std::size_t j = 0; j < m; ++j) {
      const RuleRow& row = batch[j];
      const Findings refs_found = reference_findings(refs, row);
      const bool wrong = verdicts[j] == Verdict::True || refs_found != 0;
      if (kept) {
        // A record left undecided by a rule is noted here too, before the skip below.
        const Findings what = trues[j] | (faults[j] ? kRuleFault : 0) | refs_found;
        if (what != 0) kept->records.emplace_back(row.recno, what);
      }
      // A rule that could not be evaluated leaves the record as it was.
      if (!wrong && verdicts[j] == Verdict::Unknown) continue;
      const int code = codes[row.recno];
      codes.set(row.recno, lowers_codes ? loi::after_record_check(code, wrong)
                                        : loi::after_record_check_01c(code, wrong));
    }
    // Batch refers to the rows held here, so they are cleared only after the last use.
    rows.clear();
  }
  rules.end_pass(ui);
  // Set last, so a pass ended by an exception leaves the mark at its reset value.
  if (kept) kept->kept = true;
  return codes;
}

}  // namespace th::checking
