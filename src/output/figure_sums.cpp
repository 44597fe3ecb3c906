#include "output/figure_sums.h"

#include <algorithm>
#include <cmath>
#include <cstdint>

#include "tables/forms.h"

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

FigureFault::FigureFault(Kind k, std::uint32_t r, std::string f)
    : std::runtime_error("record " + std::to_string(r) + ", " + f +
                         (k == Kind::NoNumber ? ": no whole number" : ": the sum is too large")),
      kind(k),
      recno(r),
      field(std::move(f)) {}

std::string figure_fault_message(const FigureFault& fault, const std::string& data_file) {
  const std::string where = "bản ghi " + std::to_string(fault.recno) + " của tệp " + data_file +
                            ", trường " + fault.field;
  if (fault.kind == FigureFault::Kind::NoNumber)
    return "Không tổng hợp được: " + where + " không chứa số nguyên!";
  return "Không tổng hợp được: tổng đến " + where + " quá lớn!";
}

int figure_count(const std::string& form) {
  const tables::Form* known = tables::totalled_as(form);
  return (known ? *known : tables::forms().front()).figures;
}

FigureColumns::FigureColumns(const dbf::Table& data, int count) {
  columns_.reserve(count);
  for (int i = 1; i <= count; ++i) {
    const int field = data.field("c" + std::to_string(i));
    const std::size_t column = columns_.size();
    columns_.push_back(field);
    // A table holds fewer than 2^32 records, so that sums of figures of at
    // most nine digits stay below 2^32 * 10^9 < 2^63: they need no test.
    const dbf::Field& f = data.fields()[static_cast<std::size_t>(field)];
    const bool bounded = (f.type == 'N' || f.type == 'F') && f.length <= 9;
    if (!runs_.empty() && runs_.back().field + runs_.back().count == field &&
        runs_.back().count < kMaxRun) {
      ++runs_.back().count;
      runs_.back().bounded &= bounded;
    } else {
      runs_.push_back({field, 1, column, bounded});
    }
  }
}

void FigureColumns::add(const dbf::Table& data, std::uint32_t recno, std::int64_t* sums) const {
  // The engine reads the figures as exact whole numbers, a run of fields at
  // a time (in a data file, c1 ... cN are one run).
  std::int64_t figures[kMaxRun];
  const auto name = [](std::size_t column) { return "c" + std::to_string(column + 1); };
  for (const Run& run : runs_) {
    if (const int bad = data.integers(recno, run.field, run.count, figures); bad >= 0)
      throw FigureFault(FigureFault::Kind::NoNumber, recno,
                        name(run.first + static_cast<std::size_t>(bad - run.field)));
    std::int64_t* at = sums + run.first;
    if (run.bounded) {
      for (int i = 0; i < run.count; ++i) at[i] += figures[i];
      continue;
    }
    // Figures below 2^31 added to sums below 2^62 cannot leave 64 bits: the
    // common case is added in one loop the compiler widens, the rest one by
    // one with the test.
    std::uint64_t large = 0;
    for (int i = 0; i < run.count; ++i)
      large |= (static_cast<std::uint64_t>(figures[i]) + (1ull << 31)) >> 32 |
               (static_cast<std::uint64_t>(at[i]) + (1ull << 62)) >> 63;
    if (large == 0) {
      for (int i = 0; i < run.count; ++i) at[i] += figures[i];
      continue;
    }
    for (int i = 0; i < run.count; ++i) {
      const std::size_t column = run.first + static_cast<std::size_t>(i);
      if (__builtin_add_overflow(sums[column], figures[i], &sums[column]))
        throw FigureFault(FigureFault::Kind::SumTooLarge, recno, name(column));
    }
  }
}

std::vector<dbf::FieldSpec> FigureColumns::result_fields(const dbf::Table& data) const {
  // n values of w digits sum to less than n * 10^w: w + digits(n) digits.
  const std::uint16_t extra = decimal_digits(std::max<std::uint32_t>(data.record_count(), 1));
  std::vector<dbf::FieldSpec> wanted;
  wanted.reserve(columns_.size());
  for (std::size_t i = 0; i < columns_.size(); ++i) {
    const auto& f = data.fields()[columns_[i]];
    const auto width = static_cast<std::uint16_t>(
        std::clamp<int>(f.length + extra, kMinSumWidth, kMaxNumericWidth));
    wanted.push_back({"c" + std::to_string(i + 1), 'N', width, 0});
  }
  return wanted;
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
