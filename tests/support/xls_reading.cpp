/*
 * Reads .xls files back by running outside programs through the shell and parsing what they print.
 * The two xlrd readers start Python scripts from the source tree, which send text as hex so that
 * it survives line-based parsing; a non-zero exit status becomes a failure carrying the program's
 * output. expected_cells builds the same row shape from a sheet in memory, for comparison with
 * what was read.
 */
#include "support/xls_reading.h"

#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <memory>
#include <sstream>

#include "support/host.h"

namespace th::test {

namespace {

// Output and exit status of a shell command.
std::pair<std::string, int> run(const std::string& command) {
  int status = -1;
  std::string out = run_command(command, status);
  return {out, status};
}

// Two digits make one byte, so "4109" gives "A" and a tab; an odd last digit is ignored, and
// std::stoi throws on a pair that does not start with a hex digit.
std::string from_hex(std::string_view hex) {
  std::string s;
  for (std::size_t i = 0; i + 1 < hex.size(); i += 2) {
    s.push_back(static_cast<char>(std::stoi(std::string(hex.substr(i, 2)), nullptr, 16)));
  }
  return s;
}

}  // namespace

Result<std::vector<std::vector<xls::CellValue>>> read_xls_with_xlrd(
    const std::filesystem::path& file) {
  using Rows = std::vector<std::vector<xls::CellValue>>;
  const std::string script = std::string(TH_SOURCE_DIR) + "/tests/support/xlrd_dump.py";
  // Standard error is merged in so that a failure carries the script's message; on success,
  // anything printed there is parsed as cells too.
  auto [out, status] =
      run("/usr/bin/python3 " + shell_quoted(script) + " " + shell_quoted(file.string()) + " 2>&1");
  if (status != 0) return Result<Rows>::failure("xlrd: " + out);
  std::istringstream lines(out);
  std::string line;
  // The first line is dropped; rows start at the second.
  std::getline(lines, line);
  Rows rows;
  while (std::getline(lines, line)) {
    std::vector<xls::CellValue>& row = rows.emplace_back();
    std::istringstream cells(line);
    // Splitting on tabs is sound because text cells arrive as hex. An empty line still gives a
    // row, with no cells.
    for (std::string cell; std::getline(cells, cell, '\t');) {
      if (cell.starts_with("n:")) {
        row.emplace_back(std::strtod(cell.c_str() + 2, nullptr));
      } else if (cell.starts_with("s:")) {
        row.emplace_back(from_hex(std::string_view(cell).substr(2)));
      } else if (cell == "e:") {
        row.emplace_back(std::monostate{});
      } else {
        return Result<Rows>::failure("xlrd: unexpected cell " + cell);
      }
    }
  }
  return rows;
}

Result<XlsLayout> read_xls_layout_with_xlrd(const std::filesystem::path& file) {
  const std::string script = std::string(TH_SOURCE_DIR) + "/tests/support/xlrd_layout.py";
  auto [out, status] =
      run("/usr/bin/python3 " + shell_quoted(script) + " " + shell_quoted(file.string()) + " 2>&1");
  if (status != 0) return Result<XlsLayout>::failure("xlrd: " + out);
  std::istringstream lines(out);
  XlsLayout layout;
  std::string line;
  std::getline(lines, line);
  // The name comes first, in hex, then one decimal width per line.
  layout.sheet_name = from_hex(line);
  while (std::getline(lines, line)) layout.widths.push_back(std::stoi(line));
  return layout;
}

std::vector<std::vector<xls::CellValue>> expected_cells(const xls::Sheet& sheet) {
  std::vector<std::vector<xls::CellValue>> rows;
  rows.emplace_back(sheet.columns.begin(), sheet.columns.end());
  for (const auto& r : sheet.rows) rows.push_back(r);
  // The width is taken before blank rows are dropped, so a blank last row of three cells still
  // pads the others to three.
  std::size_t width = 0;
  for (const auto& r : rows) width = std::max(width, r.size());
  for (auto& r : rows) r.resize(width);
  auto blank = [](const std::vector<xls::CellValue>& r) {
    for (const auto& c : r) {
      if (!std::holds_alternative<std::monostate>(c)) return false;
    }
    return true;
  };
  while (!rows.empty() && blank(rows.back())) rows.pop_back();
  return rows;
}

bool have_ssconvert() {
  return run("command -v ssconvert >/dev/null 2>&1").second == 0;
}

Result<std::string> ssconvert_to_csv(const std::filesystem::path& file) {
  const std::filesystem::path csv = file.string() + ".csv";
  auto [out, status] =
      run("ssconvert --export-type=Gnumeric_stf:stf_csv " + shell_quoted(file.string()) + " " +
          shell_quoted(csv.string()) + " 2>&1");
  if (status != 0) return Result<std::string>::failure("ssconvert: " + out);
  // An unreadable CSV gives an empty string here, not a failure.
  return file_bytes(csv);
}

}  // namespace th::test
