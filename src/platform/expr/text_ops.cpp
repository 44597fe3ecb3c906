/*
 * Implements the text and number rules of the evaluator on plain bytes, without allocating or
 * consulting a locale for letter case. The formatters write into a buffer of the caller and add
 * their own fallbacks for figures that are too wide or not finite. format_str() rounds through
 * round_half_away() before printing, so the digits shown follow that rule and not the one of
 * printf. The two search functions step through a text in the same way, so their counts agree.
 */
#include "platform/expr/text_ops.h"

#include <charconv>
#include <cmath>
#include <cstdio>
#include <cstring>

namespace th::expr {

namespace {
char upper_ascii(char c) {
  return (c >= 'a' && c <= 'z') ? static_cast<char>(c - 32) : c;
}
}  // namespace

bool same_name(std::string_view a, std::string_view b) {
  if (a.size() != b.size()) return false;
  for (std::size_t i = 0; i < a.size(); ++i)
    if (upper_ascii(a[i]) != upper_ascii(b[i])) return false;
  return true;
}

int compare_text(std::string_view a, std::string_view b) {
  std::size_t common = a.size() < b.size() ? a.size() : b.size();
  if (common > 0)
    if (int c = std::memcmp(a.data(), b.data(), common); c != 0) return c < 0 ? -1 : 1;
  // The longer text goes on against blanks.
  std::string_view rest = a.size() > b.size() ? a.substr(common) : b.substr(common);
  // The first byte of the rest that is not a blank decides. For "ab" against "ab" plus a tab, sign
  // is -1 and the tab sorts below a blank, so the result is 1: the longer text is the smaller.
  int sign = a.size() > b.size() ? 1 : -1;
  for (char ch : rest) {
    auto u = static_cast<unsigned char>(ch);
    if (u != ' ') return u > ' ' ? sign : -sign;
  }
  return 0;
}

bool empty_text(std::string_view s) {
  for (char c : s)
    if (c != ' ' && c != '\t' && c != '\r' && c != '\n') return false;
  return true;
}

double leading_number(std::string_view s) {
  std::size_t i = 0;
  while (i < s.size() && s[i] == ' ') ++i;
  bool negative = false;
  // The sign is taken here because from_chars accepts no leading plus.
  if (i < s.size() && (s[i] == '-' || s[i] == '+')) negative = s[i++] == '-';
  std::size_t start = i;
  while (i < s.size() && s[i] >= '0' && s[i] <= '9') ++i;
  if (i < s.size() && s[i] == '.') {
    ++i;
    while (i < s.size() && s[i] >= '0' && s[i] <= '9') ++i;
  }
  double value = 0;
  // Just the scanned digits and point are converted, so "1e5" gives 1; a lone point or a figure
  // out of range gives 0.
  if (i == start || std::from_chars(s.data() + start, s.data() + i, value).ec != std::errc())
    return 0;
  return negative ? -value : value;
}

double round_half_away(double n, int dec) {
  if (!std::isfinite(n)) return n;
  double scale = std::pow(10.0, dec < 0 ? -dec : dec);
  // A negative dec rounds before the decimal point: 1250 with dec -2 becomes 12.5, then 13, then
  // 1300.
  double r = dec >= 0 ? n * scale : n / scale;
  if (!std::isfinite(r)) return n;
  // A half written in decimals (2.675) is seldom exact in binary; a nudge of a
  // few units in the last place lets it round as the figure reads.
  r = std::round(r + std::copysign(std::fabs(r) * 4e-16, r));
  double out = dec >= 0 ? r / scale : r * scale;
  return out == 0 ? 0.0 : out;  // no "-0"
}

void format_str(double n, int len, int dec, char* out) {
  std::memset(out, '*', static_cast<std::size_t>(len));
  if (!std::isfinite(n) || len <= 0) return;
  char buf[400];
  // Decimals go one at a time: 123.456 with len 5 and dec 2 gives "123.46", which is too wide,
  // then "123.5", which fits. With len 2 even "123" is too wide and the asterisks stay.
  for (int d = dec; d >= 0; --d) {
    double r = round_half_away(n, d);
    if (std::fabs(r) >= 1e300) return;
    int w = std::snprintf(buf, sizeof buf, "%.*f", d, r);
    if (w > 0 && w <= len) {
      std::memset(out, ' ', static_cast<std::size_t>(len - w));
      std::memcpy(out + (len - w), buf, static_cast<std::size_t>(w));
      return;
    }
  }
}

std::size_t format_number(double n, char* out) {
  int w;
  // From 1e18 on, whole numbers take the other branch, which keeps 15 significant digits and may
  // use an exponent.
  if (std::isfinite(n) && n == std::trunc(n) && std::fabs(n) < 1e18)
    w = std::snprintf(out, 64, "%.0f", n == 0 ? 0.0 : n);
  else
    w = std::snprintf(out, 64, "%.15g", n);
  return w > 0 ? static_cast<std::size_t>(w) : 0;
}

std::size_t find_occurrence(std::string_view needle, std::string_view hay, long k) {
  if (needle.empty() || k < 1) return 0;
  std::size_t from = 0;
  for (long found = 0;;) {
    std::size_t p = hay.find(needle, from);
    if (p == std::string_view::npos) return 0;
    if (++found == k) return p + 1;
    // Moving on by one byte lets matches overlap: the second "aa" in "aaa" is at position 2.
    from = p + 1;
  }
}

long count_occurrences(std::string_view needle, std::string_view hay) {
  if (needle.empty()) return 0;
  long count = 0;
  for (std::size_t p = hay.find(needle); p != std::string_view::npos; p = hay.find(needle, p + 1))
    ++count;
  return count;
}

bool is_upper_byte(unsigned char c) {
  return (c >= 'A' && c <= 'Z') || (c >= 0xA1 && c <= 0xA7);
}
bool is_lower_byte(unsigned char c) {
  return (c >= 'a' && c <= 'z') || (c >= 0xA8 && c <= 0xAE) || (c >= 0xB5 && c <= 0xFE);
}
bool is_alpha_byte(unsigned char c) {
  return is_upper_byte(c) || is_lower_byte(c);
}

long clamp_count(double d, long lo, long hi) {
  // The negated test also catches NaN, and both bounds are checked before the cast, which is
  // undefined for a value that long cannot hold.
  if (!(d >= static_cast<double>(lo))) return lo;
  if (d >= static_cast<double>(hi)) return hi;
  return static_cast<long>(d);
}

}  // namespace th::expr
