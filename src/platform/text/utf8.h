#pragma once
// UTF-8 code points one at a time: what the TCVN3 codec, the spreadsheet
// writer (UTF-16 texts) and the column widths of listings need.
#include <cstddef>
#include <optional>
#include <string>
#include <string_view>

namespace th::text {

/// The code point starting at s[pos], advancing pos past it; nothing (and pos
/// unchanged) at a malformed, overlong or surrogate sequence.
std::optional<char32_t> next_code_point(std::string_view s, std::size_t& pos);

/// Appends the UTF-8 form of cp (U+FFFD for a value that is no code point).
void append_utf8(std::string& out, char32_t cp);

/// "U+1EA4" for 0x1EA4.
std::string code_point_name(char32_t cp);

}  // namespace th::text
