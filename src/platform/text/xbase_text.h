#pragma once
// Text helpers with the meaning the offices' tables give them: texts are bytes,
// trimming removes blanks, lower-casing changes A-Z only, codes are compared
// whole after trimming.
#include <cstdint>
#include <functional>
#include <string>
#include <string_view>
#include <vector>

namespace th::text {

// The trims are inline: the passes over whole data files call them for
// every record.

/// Blanks removed at the right.
inline std::string_view rtrim(std::string_view s) {
  std::size_t n = s.size();
  while (n > 0 && s[n - 1] == ' ') --n;
  return s.substr(0, n);
}
/// Blanks removed at the left.
inline std::string_view ltrim(std::string_view s) {
  std::size_t i = 0;
  while (i < s.size() && s[i] == ' ') ++i;
  return s.substr(i);
}
/// Blanks removed at both ends.
inline std::string_view trim(std::string_view s) {
  return rtrim(ltrim(s));
}
/// A text of at most 7 bytes as one number (its length in the low byte, the
/// bytes above), so that two such texts are equal when their numbers are;
/// false for a longer text.
inline bool pack_short(std::string_view s, std::uint64_t& out) {
  if (s.size() > 7) return false;
  std::uint64_t v = s.size();
  for (std::size_t i = 0; i < s.size(); ++i)
    v |= std::uint64_t{static_cast<unsigned char>(s[i])} << (8 * (i + 1));
  out = v;
  return true;
}
/// Only A-Z lowered; every other byte (TCVN3 letters included) unchanged.
std::string lower(std::string_view s);
/// Only a-z raised.
std::string upper(std::string_view s);

/// The number formed by the leading digits after leading blanks; 0 when the
/// text does not begin with a digit ("21a" gives 21).
std::int64_t numeric_value(std::string_view s);

/// The unit-article key by which checks, corrections and listings walk a data
/// file: unit 05 with article 93 gives "05  93".
std::string unit_article_key(std::string_view unit, std::string_view article);
/// The same key into out, which has room for unit.size() + article.size() + 3
/// bytes; gives its length.
std::size_t unit_article_key(std::string_view unit, std::string_view article, char* out);

/// Codes compared trimmed at both ends and over their whole length; with
/// lowered, both sides are lower-cased (A-Z only) first.
bool codes_equal(std::string_view a, std::string_view b, bool lowered = false);

/// Texts equal over their whole length with trailing blanks ignored.
bool texts_equal(std::string_view a, std::string_view b);

/// Positions 0..count-1 ordered by the numeric value of text_of(i), equal
/// values keeping their order.
std::vector<std::uint32_t> numeric_order(
    std::uint32_t count, const std::function<std::string_view(std::uint32_t)>& text_of);

}  // namespace th::text
