#include "platform/report/column_totals.h"

#include <algorithm>
#include <cstdint>
#include <limits>

namespace th::report {

namespace {

// A decimal number as digits and a count of decimals: 12.50 is 1250, scale 2.
struct Decimal {
  std::int64_t units = 0;
  int scale = 0;
};

constexpr std::int64_t kMax = std::numeric_limits<std::int64_t>::max();

// a + b, or nothing when the sum leaves the range.
std::optional<std::int64_t> add(std::int64_t a, std::int64_t b) {
  if ((b > 0 && a > kMax - b) || (b < 0 && a < -kMax - b)) return std::nullopt;
  return a + b;
}

std::optional<Decimal> parse_decimal(std::string_view s) {
  while (!s.empty() && s.front() == ' ') s.remove_prefix(1);
  while (!s.empty() && s.back() == ' ') s.remove_suffix(1);
  Decimal d;
  if (s.empty()) return d;  // a blank figure adds nothing
  bool negative = false;
  if (s.front() == '-' || s.front() == '+') {
    negative = s.front() == '-';
    s.remove_prefix(1);
  }
  bool digits = false, point = false;
  for (char c : s) {
    if (c == '.' && !point) {
      point = true;
    } else if (c >= '0' && c <= '9') {
      if (d.units > (kMax - 9) / 10) return std::nullopt;
      d.units = d.units * 10 + (c - '0');
      digits = true;
      if (point) ++d.scale;
    } else {
      return std::nullopt;
    }
  }
  if (!digits || d.scale > 18) return std::nullopt;
  if (negative) d.units = -d.units;
  return d;
}

std::optional<std::int64_t> scaled(const Decimal& d, int scale) {
  std::int64_t u = d.units;
  for (int i = d.scale; i < scale; ++i) {
    if (u > kMax / 10 || u < -kMax / 10) return std::nullopt;
    u *= 10;
  }
  return u;
}

std::string format(std::int64_t sum, int scale) {
  const bool negative = sum < 0;
  const std::uint64_t units =
      negative ? 0 - static_cast<std::uint64_t>(sum) : static_cast<std::uint64_t>(sum);
  std::uint64_t ten_to_scale = 1;
  for (int i = 0; i < scale; ++i) ten_to_scale *= 10;
  std::string out = (negative ? "-" : "") + std::to_string(units / ten_to_scale);
  // Whole sums are written as integers; otherwise trailing zeros stay, as the cells have them.
  if (const std::uint64_t fraction = units % ten_to_scale; fraction != 0) {
    const std::string digits = std::to_string(fraction);
    out += "." + std::string(static_cast<std::size_t>(scale) - digits.size(), '0') + digits;
  }
  return out;
}

// The total of column c: nothing when it has no numeric cell; a figure that
// is no number, or a sum past 18 digits, leaves it blank rather than wrong.
std::optional<std::string> column_total(const ReportJob& job, std::size_t c) {
  std::vector<Decimal> values;
  int scale = 0;
  bool numeric = false, readable = true;
  for (const auto& row : job.rows) {
    if (c >= row.size() || !row[c].number) continue;
    numeric = true;
    const auto d = parse_decimal(row[c].text);
    if (!d) {
      readable = false;
      continue;
    }
    values.push_back(*d);
    scale = std::max(scale, d->scale);
  }
  if (!numeric) return std::nullopt;
  if (!readable) return std::string();
  std::int64_t sum = 0;
  for (const Decimal& d : values) {
    const auto v = scaled(d, scale);
    const auto s = v ? add(sum, *v) : std::nullopt;
    if (!s) return std::string();
    sum = *s;
  }
  return format(sum, scale);
}

}  // namespace

std::vector<std::optional<std::string>> column_totals(const ReportJob& job) {
  std::vector<std::optional<std::string>> totals;
  for (std::size_t c = 0; c < job.columns.size(); ++c) totals.push_back(column_total(job, c));
  return totals;
}

}  // namespace th::report
