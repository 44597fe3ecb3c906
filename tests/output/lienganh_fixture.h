#pragma once
// The output workspace with what the inter-agency reports read besides: the
// 01C lines, the 4A template and the data directories of 01C and 4A; and
// readers of the tables the reports hand to their dialogs.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "output/totals_fixture.h"
#include "tables/template_fields.h"

namespace th::output::testing {

class LienganhWorkspace : public TotalsWorkspace {
 protected:
  LienganhWorkspace() {
    fs::create_directories(root_ / "B01C_09/Data");
    fs::create_directories(root_ / "B4_2009/Data");
    write_table(host(ctx.paths.tepdong_1c),
                {{"sttdong", 'C', 3, 0}, {"ten", 'C', 20, 0}, {"tt", 'C', 3, 0}},
                {{"01", "Dòng 01", "1"},
                 {"05", "Dòng 05", "5"},
                 {"10", "Dòng 10", "10"},
                 {"17", "Dòng 17", "17"}});
    write_table(host(ctx.paths.tepdulieumau4a), tables::template_4a1_fields(), {});
    for (const char* layout : {"LN1A", "LN3A"})
      std::ofstream(root_ / "K362_09/Reports" / (std::string(layout) + ".html")) << "<html/>";
    choose_form("01A");
  }

  /// The court's 4A file of June 2009, office 05.
  files::LogicalPath file_4a() const {
    return files::LogicalPath("C:\\huyen\\B4_2009\\Data\\H4A10609.F05");
  }

  /// A record of a data file: unit, code, then the figures given, the rest 0, loi 0.
  static std::vector<std::string> row(const std::string& dv, const std::string& code,
                                      const std::vector<std::pair<int, int>>& figures, int count) {
    std::vector<std::string> r{dv, code};
    for (int i = 1; i <= count; ++i) r.push_back("0");
    for (const auto& [column, value] : figures)
      r[static_cast<std::size_t>(column + 1)] = std::to_string(value);
    r.push_back("0");
    return r;
  }

  /// The 01C data file: dv, sttdong, c1 ... c10, loi.
  void write_01c(const Rows& rows) {
    auto fields = data_fields(10);
    fields[1] = {"sttdong", 'C', 3, 0};
    write_table(host(data_file("01C")), fields, rows);
  }

  /// The cells of a dialog's table in its order, decoded and trimmed.
  static Rows cells_of(const OutputDialog& dialog) {
    Rows out;
    for (const auto& row : table_cells(dialog.table(), dialog.order())) {
      auto& r = out.emplace_back();
      for (const auto& cell : row) r.push_back(cell.text);
    }
    return out;
  }
};

}  // namespace th::output::testing
