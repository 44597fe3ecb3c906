#pragma once
// A compound file (MS-CFB, version 3: 512-byte sectors) holding one stream,
// as Excel 97-2003 keeps its workbook in a file.
#include <string>
#include <string_view>

namespace th::xls {

/// The bytes of a compound file whose only stream, stream_name (ASCII),
/// holds data. A stream under 4 096 bytes is padded with zeros to that size,
/// so that it lives in ordinary sectors and no mini stream is needed.
std::string compound_file(std::string_view stream_name, std::string_view data);

}  // namespace th::xls
