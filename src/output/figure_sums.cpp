#include "output/figure_sums.h"

#include <algorithm>
#include <cmath>

#include "platform/text/xbase_text.h"

namespace th::output {

namespace {

// The widest numeric field that dBASE and FoxPro readers accept.
constexpr std::uint16_t kMaxNumericWidth = 20;
constexpr std::uint16_t kMinSumWidth = 12;
// Whole numbers up to 2^53 pass through a double unchanged.
constexpr double kExact = 9007199254740992.0;

std::uint16_t decimal_digits(std::uint64_t n) {
  std::uint16_t d = 1;
  while (n >= 10) {
    n /= 10;
    ++d;
  }
  return d;
}

}  // namespace

int figure_count(const std::string& form) {
  const std::string f(text::trim(form));
  if (f == "07") return 19;
  if (f == "09" || f == "10") return 22;
  return 34;
}

FigureColumns::FigureColumns(const dbf::Table& data, int count) {
  fields_.reserve(count);
  for (int i = 1; i <= count; ++i) fields_.push_back(data.field("c" + std::to_string(i)));
}

void FigureColumns::add(const dbf::Table& data, std::uint32_t recno, std::int64_t* sums) const {
  for (std::size_t i = 0; i < fields_.size(); ++i) {
    const double v = data.number(recno, fields_[i]);
    if (!(std::fabs(v) < kExact) || __builtin_add_overflow(sums[i], std::llround(v), &sums[i]))
      throw dbf::Error(data.path().string() + ": record " + std::to_string(recno) + ", c" +
                       std::to_string(i + 1) + ": the sum cannot be formed exactly");
  }
}

std::vector<dbf::FieldSpec> FigureColumns::result_fields(const dbf::Table& data) const {
  // n values of w digits sum to less than n * 10^w: w + digits(n) digits.
  const std::uint16_t extra = decimal_digits(std::max<std::uint32_t>(data.record_count(), 1));
  std::vector<dbf::FieldSpec> specs;
  specs.reserve(fields_.size());
  for (std::size_t i = 0; i < fields_.size(); ++i) {
    const auto& f = data.fields()[fields_[i]];
    const auto width = static_cast<std::uint16_t>(
        std::clamp<int>(f.length + extra, kMinSumWidth, kMaxNumericWidth));
    specs.push_back({"c" + std::to_string(i + 1), 'N', width, 0});
  }
  return specs;
}

void set_figures(dbf::Table& table, std::uint32_t recno, int first,
                 const std::vector<std::int64_t>& sums) {
  for (std::size_t i = 0; i < sums.size(); ++i) {
    if (!(std::fabs(static_cast<double>(sums[i])) < kExact))
      throw dbf::Error(table.path().string() + ": c" + std::to_string(i + 1) +
                       ": the total is too large to be stored exactly");
    table.set_number(recno, first + static_cast<int>(i), static_cast<double>(sums[i]));
  }
}

}  // namespace th::output
