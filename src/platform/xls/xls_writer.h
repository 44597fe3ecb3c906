#pragma once
// Excel 97-2003 workbooks (.xls: a BIFF8 workbook stream in a compound file)
// with one worksheet. The first row holds the column names; numbers are
// stored as numbers and texts as Unicode; every column is as wide as its
// widest cell. A file of the same name is replaced
// through a new file renamed into place, so a crash never leaves a torn one.
#include <cstdint>
#include <filesystem>
#include <string>
#include <string_view>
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

/// The BIFF8 workbook stream of sheet, its tab named after title
/// (sheet_name); an error when the sheet does not fit (too many rows or
/// columns, a text too long, a number that is no number).
Result<std::string> workbook_stream(const Sheet& sheet, std::string_view title = {});

/// Writes sheet to file as a one-sheet workbook, its tab named after title.
Status write_xls(const std::filesystem::path& file, const Sheet& sheet,
                 std::string_view title = {});

/// The name a sheet tab can hold made of title: at most 31 characters, cut
/// at a word, without the characters : \ / ? * [ ]; "Sheet1" for a blank title.
std::string sheet_name(std::string_view title);

/// Writes the records of table in order, every user field in field order:
/// numeric fields as numbers (a blank numeric field as an empty cell, so a
/// figure never keyed stays apart from a keyed 0), logical fields as T/F,
/// character fields trimmed at the right and decoded from TCVN3. The sheet
/// is named after title (sheet_name).
Status write_table_xls(const std::filesystem::path& file, const dbf::Table& table,
                       const std::vector<std::uint32_t>& order, std::string_view title = {});

}  // namespace th::xls
