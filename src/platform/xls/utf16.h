#pragma once
// UTF-8 texts as the UTF-16 code units that BIFF8 strings hold.
#include <string>
#include <string_view>

namespace th::xls {

/// The UTF-16 code units of utf8; a malformed sequence becomes U+FFFD.
std::u16string utf16_of(std::string_view utf8);

/// True when every unit is below 0x100, so the string may be stored one byte
/// per character (BIFF8's compressed form).
bool compressible(std::u16string_view units);

}  // namespace th::xls
