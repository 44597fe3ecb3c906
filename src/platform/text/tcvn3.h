#pragma once
// TCVN3 (TCVN 5712:1993, VN3) <-> Unicode. Table texts are TCVN3 bytes; what a
// person reads (screen, reports, spreadsheets) is Unicode, here UTF-8 in NFC.
#include <cstddef>
#include <string>
#include <string_view>

#include "platform/result.h"

namespace th::text {

/// Decodes TCVN3 bytes to UTF-8 (NFC). A byte without meaning in TCVN3 becomes
/// U+FFFD and is counted in *invalid when given.
std::string tcvn3_to_utf8(std::string_view bytes, std::size_t* invalid = nullptr);

/// Encodes UTF-8 to TCVN3 bytes; decomposed input is composed first. A
/// character that TCVN3 cannot hold is an error naming it.
Result<std::string> utf8_to_tcvn3(std::string_view utf8);

/// Like utf8_to_tcvn3 for texts of the program itself, which hold only
/// characters TCVN3 has; throws std::invalid_argument otherwise.
std::string tcvn3(std::string_view utf8);

}  // namespace th::text
