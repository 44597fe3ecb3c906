#pragma once
// A worksheet as plain values: what the spreadsheet export hands the .xls
// writer. Texts are UTF-8; the writer stores them as Unicode.
#include <string>
#include <variant>
#include <vector>

namespace th::xls {

/// One cell: empty, a number or a text (UTF-8).
using CellValue = std::variant<std::monostate, double, std::string>;

/// One worksheet: a first row of column names, then the rows in the order given.
struct Sheet {
  std::vector<std::string> columns;          ///< names of the first row, UTF-8
  std::vector<std::vector<CellValue>> rows;  ///< at most columns.size() cells each
};

}  // namespace th::xls
