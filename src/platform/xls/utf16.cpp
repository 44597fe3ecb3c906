/*
 * Decodes UTF-8 text into UTF-16 units and tests whether units fit one byte each.
 */
#include "platform/xls/utf16.h"

#include <algorithm>
#include <cstdint>

#include "platform/text/utf8.h"

namespace th::xls {

std::u16string utf16_of(std::string_view utf8) {
  std::u16string out;
  out.reserve(utf8.size());
  for (std::size_t i = 0; i < utf8.size();) {
    const auto next = text::next_code_point(utf8, i);
    if (!next) ++i;
    const char32_t cp = next.value_or(0xFFFD);
    if (cp < 0x10000) {
      out.push_back(static_cast<char16_t>(cp));
    } else {
      // U+1F600 less 0x10000 is 0xF600: its top bits give 0xD83D, its low ten 0xDE00.
      out.push_back(static_cast<char16_t>(0xD800 + ((cp - 0x10000) >> 10)));
      out.push_back(static_cast<char16_t>(0xDC00 + ((cp - 0x10000) & 0x3FF)));
    }
  }
  return out;
}

bool compressible(std::u16string_view units) {
  // An empty text counts as compressible.
  return std::all_of(units.begin(), units.end(), [](char16_t u) { return u < 0x100; });
}

}  // namespace th::xls
