#pragma once
// What a report layout is rendered over: the values of the working context
// that layouts print and the rows of the current table, all as Unicode text.
// Plain C++ so that the domain can build it; platform/report renders it.
#include <filesystem>
#include <map>
#include <string>
#include <vector>

namespace th::report {

/// One cell of the current table as the layout sees it.
struct Cell {
  std::string text;     ///< UTF-8; numbers as their written digits
  bool number = false;  ///< numeric field: right-aligned, summable
};

/// A layout file and everything it is rendered over.
struct ReportJob {
  std::filesystem::path layout_file;          ///< host path of the layout (.html)
  std::string layout_name;                    ///< the name the command asked for
  std::map<std::string, std::string> values;  ///< context values by name, UTF-8
  std::vector<std::string> columns;           ///< field names of the current table, in order
  std::vector<std::vector<Cell>> rows;        ///< records in the table's current order
};

}  // namespace th::report
