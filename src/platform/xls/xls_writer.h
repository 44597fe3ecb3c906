#pragma once
// Excel 97-2003 workbooks (.xls: a BIFF8 workbook stream in a compound file)
// with one worksheet. The first row holds the column names; numbers are
// stored as numbers and texts as Unicode. A file of the same name is replaced
// through a new file renamed into place, so a crash never leaves a torn one.
#include <cstdint>
#include <filesystem>
#include <string>
#include <vector>

#include "platform/result.h"
#include "platform/xls/sheet.h"

namespace th::dbf {
class Table;
}

namespace th::xls {

/// Most rows a worksheet holds, the row of column names included.
inline constexpr std::size_t kMaxRows = 65536;
/// Most columns a worksheet holds.
inline constexpr std::size_t kMaxColumns = 256;
/// Most characters of one text cell.
inline constexpr std::size_t kMaxTextLength = 32767;

/// The BIFF8 workbook stream of sheet; an error when the sheet does not fit
/// (too many rows or columns, a text too long, a number that is no number).
Result<std::string> workbook_stream(const Sheet& sheet);

/// Writes sheet to file as a one-sheet workbook.
Status write_xls(const std::filesystem::path& file, const Sheet& sheet);

/// Writes the records of table in order, every user field in field order:
/// numeric fields as numbers (a blank numeric field as an empty cell, so a
/// figure never keyed stays apart from a keyed 0), logical fields as T/F,
/// character fields trimmed at the right and decoded from TCVN3.
Status write_table_xls(const std::filesystem::path& file, const dbf::Table& table,
                       const std::vector<std::uint32_t>& order);

}  // namespace th::xls
