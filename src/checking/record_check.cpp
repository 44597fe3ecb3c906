#include "checking/record_check.h"

#include <string>

#include "checking/error_code.h"
#include "platform/expr/batch.h"

namespace th::checking {

namespace {

// The records of one batch of the rules, with their codes trimmed and
// lower-cased in one buffer that never grows while the batch fills.
class Chunk {
 public:
  static constexpr std::size_t kRows = expr::Batch::kRows;

  Chunk(const dbf::Table& data, const DataFields& f) : data_(data), f_(f) {
    const auto& fields = data.fields();
    width_ = fields[static_cast<std::size_t>(f.dv)].length +
             fields[static_cast<std::size_t>(f.code)].length;
    bytes_.resize(kRows * width_);
    rows_.reserve(kRows);
  }

  bool full() const { return rows_.size() == kRows; }
  void clear() { rows_.clear(); }
  void add(std::uint32_t r) {
    char* at = bytes_.data() + rows_.size() * width_;
    const auto dv = trimmed_lower(data_.raw(r, f_.dv), at);
    const auto dl = trimmed_lower(data_.raw(r, f_.code), at + dv.size());
    rows_.push_back({r, dv, dl});
  }
  const std::vector<RuleRow>& rows() const { return rows_; }

 private:
  const dbf::Table& data_;
  const DataFields& f_;
  std::size_t width_ = 0;
  std::string bytes_;
  std::vector<RuleRow> rows_;
};

}  // namespace

ErrorCodes record_check_pass(const dbf::Table& data, const DataFields& f, const References& refs,
                             RuleSet& rules, bool lowers_codes, ui::Ui& ui) {
  rules.begin_pass(ui);
  ErrorCodes codes(data.record_count());
  Chunk chunk(data, f);
  std::vector<Verdict> verdicts(Chunk::kRows);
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
  for (std::uint32_t r = 1; r <= data.record_count(); ++r) {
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
