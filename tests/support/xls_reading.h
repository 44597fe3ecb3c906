#pragma once
// Reading written .xls files back with independent readers: Debian's
// python3-xlrd (run as /usr/bin/python3) and, where installed, gnumeric's
// ssconvert.
#include <filesystem>
#include <string>
#include <vector>

#include "platform/result.h"
#include "platform/xls/sheet.h"

namespace th::test {

/// Every row of the first sheet as xlrd reads it, the first row included;
/// rows padded with empty cells to the widest. An error tells why xlrd failed.
Result<std::vector<std::vector<xls::CellValue>>> read_xls_with_xlrd(
    const std::filesystem::path& file);

/// The name of a file's first sheet and the widths of its columns (in 256ths
/// of a digit) as xlrd reads them.
struct XlsLayout {
  std::string sheet_name;
  std::vector<int> widths;
};
Result<XlsLayout> read_xls_layout_with_xlrd(const std::filesystem::path& file);

/// The rows the file should read back as: the names row and then the rows,
/// padded with empty cells to the widest row, trailing empty rows dropped as
/// no reader sees them.
std::vector<std::vector<xls::CellValue>> expected_cells(const xls::Sheet& sheet);

/// True when ssconvert is on PATH.
bool have_ssconvert();
/// The file converted to CSV by ssconvert (UTF-8), or why it failed.
Result<std::string> ssconvert_to_csv(const std::filesystem::path& file);

}  // namespace th::test
