/*
 * Trims, compares and orders table codes as plain bytes, with no locale involved. The case
 * functions, the key builder and codes_equal share the two byte helpers, so bytes outside ASCII
 * letters pass through unchanged. numeric_order takes its sort values from numeric_value, so text
 * after the leading digits does not affect the order.
 */
#include "platform/text/xbase_text.h"

#include <algorithm>
#include <array>
#include <limits>
#include <numeric>

namespace th::text {
namespace {

char lower_byte(char c) {
  return c >= 'A' && c <= 'Z' ? static_cast<char>(c - 'A' + 'a') : c;
}
char upper_byte(char c) {
  return c >= 'a' && c <= 'z' ? static_cast<char>(c - 'a' + 'A') : c;
}

}  // namespace

std::string lower(std::string_view s) {
  std::string out(s);
  std::transform(out.begin(), out.end(), out.begin(), lower_byte);
  return out;
}

std::string upper(std::string_view s) {
  std::string out(s);
  std::transform(out.begin(), out.end(), out.begin(), upper_byte);
  return out;
}

std::int64_t numeric_value(std::string_view s) {
  constexpr std::int64_t kMax = std::numeric_limits<std::int64_t>::max();
  std::int64_t value = 0;
  for (char c : ltrim(s)) {
    if (c < '0' || c > '9') break;
    const int digit = c - '0';
    // A run of digits too long for any code counts as the largest value
    // rather than wrapping round to a small or negative one.
    if (value > (kMax - digit) / 10) return kMax;
    value = value * 10 + digit;
  }
  return value;
}

// Pads by trimmed length: a unit not two bytes long gets one blank in front, an article of two
// bytes gets two, one of three bytes gets one. Unit "5" with article "101" gives " 5 101". At most
// three blanks are added, hence the room out needs.
std::size_t unit_article_key(std::string_view unit, std::string_view article, char* out) {
  const std::string_view u = trim(unit);
  const std::string_view a = trim(article);
  char* p = out;
  if (u.size() != 2) *p++ = ' ';
  p = std::copy(u.begin(), u.end(), p);
  if (a.size() == 2) *p++ = ' ';
  if (a.size() == 2 || a.size() == 3) *p++ = ' ';
  p = std::copy(a.begin(), a.end(), p);
  std::transform(out, p, out, lower_byte);
  return static_cast<std::size_t>(p - out);
}

std::string unit_article_key(std::string_view unit, std::string_view article) {
  std::string key(unit.size() + article.size() + 3, ' ');
  key.resize(unit_article_key(unit, article, key.data()));
  return key;
}

bool codes_equal(std::string_view a, std::string_view b, bool lowered) {
  a = trim(a);
  b = trim(b);
  if (!lowered) return a == b;
  // With both end iterators given, texts of different length compare unequal instead of being read
  // past the end.
  return std::equal(a.begin(), a.end(), b.begin(), b.end(),
                    [](char x, char y) { return lower_byte(x) == lower_byte(y); });
}

bool texts_equal(std::string_view a, std::string_view b) {
  return rtrim(a) == rtrim(b);
}

std::vector<std::uint32_t> numeric_order(
    std::uint32_t count, const std::function<std::string_view(std::uint32_t)>& text_of) {
  std::vector<std::uint64_t> values(count);
  std::uint64_t any = 0, all = ~std::uint64_t{0};
  for (std::uint32_t i = 0; i < count; ++i) {
    values[i] = static_cast<std::uint64_t>(numeric_value(text_of(i)));  // never negative
    any |= values[i];
    all &= values[i];
  }
  // A stable sort by the values' bytes from the lowest up, passing over the
  // bytes every value shares: a list of a million codes takes two passes.
  std::vector<std::uint32_t> order(count), sorted(count);
  std::iota(order.begin(), order.end(), 0u);
  for (int shift = 0; shift < 64; shift += 8) {
    // any ^ all has a bit set wherever two values differ. For 21 and 300 it is 0x139, so only the
    // two lowest bytes get a pass.
    if ((((any ^ all) >> shift) & 0xFF) == 0) continue;
    std::array<std::uint32_t, 257> starts{};
    for (const auto i : order) ++starts[((values[i] >> shift) & 0xFF) + 1];
    // Now starts[b] counts the values whose byte is below b, the first free place for b. Filling
    // in the current order keeps ties as earlier passes left them.
    std::partial_sum(starts.begin(), starts.end(), starts.begin());
    for (const auto i : order) sorted[starts[(values[i] >> shift) & 0xFF]++] = i;
    order.swap(sorted);
  }
  return order;
}

}  // namespace th::text
