#pragma once
// A small workspace for the output tests: the directory tree, the article,
// chapter and group lists, the office record and the current period, layout
// files, and data files built in code from a few rows.
#include <gtest/gtest.h>

#include <chrono>
#include <cstdint>
#include <filesystem>
#include <fstream>
#include <memory>

#include <unistd.h>
#include <string>
#include <vector>

#include "output/output_dialog.h"
#include "output/report_job_builder.h"
#include "platform/dbf/table.h"
#include "platform/text/tcvn3.h"
#include "platform/ui/scripted_ui.h"
#include "session/context.h"
#include "tables/open_table.h"

namespace th::output::testing {

namespace fs = std::filesystem;

/// Rows of a fixture table: UTF-8 texts, numbers written as digits.
using Rows = std::vector<std::vector<std::string>>;

/// Creates a table with fields and rows; texts are stored in TCVN3.
inline void write_table(const fs::path& path, const std::vector<dbf::FieldSpec>& fields,
                        const Rows& rows) {
  fs::create_directories(path.parent_path());
  auto t = dbf::Table::create(path, fields);
  ASSERT_TRUE(t.ok()) << t.error();
  // Written once at the end: a field written through is flushed at once,
  // which for thousands of rows would cost minutes.
  t->set_mode(dbf::Mode::Buffered);
  for (const auto& row : rows) {
    const auto r = t->append_blank();
    for (std::size_t i = 0; i < row.size(); ++i) {
      if (fields[i].type == 'N')
        t->set_number(r, static_cast<int>(i), std::stod(row[i]));
      else
        t->set_text(r, static_cast<int>(i), text::tcvn3(row[i]));
    }
  }
  t->save_all();
}

/// Fields dv, dl, c1 ... c<figures>, loi of a data file.
inline std::vector<dbf::FieldSpec> data_fields(int figures) {
  std::vector<dbf::FieldSpec> f{{"dv", 'C', 2, 0}, {"dl", 'C', 4, 0}};
  for (int i = 1; i <= figures; ++i) f.push_back({"c" + std::to_string(i), 'N', 6, 0});
  f.push_back({"loi", 'N', 1, 0});
  return f;
}

/// A data record: unit, article, c1, c2 (the other figures 0), error code.
inline std::vector<std::string> record(const std::string& dv, const std::string& dl, int c1,
                                       int c2 = 0, int loi = 0, int figures = 34) {
  std::vector<std::string> r{dv, dl, std::to_string(c1), std::to_string(c2)};
  for (int i = 3; i <= figures; ++i) r.push_back("0");
  r.push_back(std::to_string(loi));
  return r;
}

/// What an output dialog showed: its table in order, texts decoded and trimmed.
struct Shown {
  bool opened = false;
  std::string layout, label;
  std::vector<std::string> columns;
  Rows rows;
  /// The column of that name, top to bottom.
  std::vector<std::string> column(const std::string& name) const {
    std::vector<std::string> out;
    for (std::size_t c = 0; c < columns.size(); ++c)
      if (columns[c] == name)
        for (const auto& row : rows) out.push_back(row[c]);
    return out;
  }
};

/// Scripts the next dialog to be the output dialog of that name, records what
/// it shows and leaves it; act (optional) plays the user before leaving.
inline std::shared_ptr<Shown> expect_output(ui::ScriptedUi& ui, const char* name,
                                            const std::function<void(OutputDialog&)>& act = {}) {
  auto shown = std::make_shared<Shown>();
  ui.expect_dialog(name, [shown, act](ui::DialogModel& model) {
    auto& dialog = dynamic_cast<OutputDialog&>(model);
    shown->opened = true;
    shown->layout = dialog.layout_name();
    shown->label = dialog.label();
    shown->columns = column_names(dialog.table());
    for (const auto& row : table_cells(dialog.table(), dialog.order())) {
      auto& out = shown->rows.emplace_back();
      for (const auto& cell : row) out.push_back(cell.text);
    }
    if (act) act(dialog);
    dialog.leave();
  });
  return shown;
}

/// expect_output of the A3 dialog of the totals.
inline std::shared_ptr<Shown> expect_a3(ui::ScriptedUi& ui,
                                        const std::function<void(OutputDialog&)>& act = {}) {
  return expect_output(ui, "in-a3_excel", act);
}

class TotalsWorkspace : public ::testing::Test {
 protected:
  TotalsWorkspace()
      : root_(fs::temp_directory_path() /
              ("th_output_" + std::to_string(getpid()) + "_" + std::to_string(next_id()))),
        ctx(files::Workspace(root_)) {
    fs::remove_all(root_);
    for (const char* dir :
         {"K362_09/data", "K362_09/SysData", "K362_09/XLS", "K362_09/Reports", "chung_09",
          "B01A_09/Data", "B01B_09/Data", "B07_09/Data", "B09_09/Data"})
      fs::create_directories(root_ / dir);
    write_table(host(ctx.paths.tephethongduc),
                {{"madv", 'C', 2, 0},
                 {"tendv", 'C', 30, 0},
                 {"diadanh", 'C', 20, 0},
                 {"vien_truon", 'C', 30, 0},
                 {"canbo", 'C', 30, 0},
                 {"tencq", 'C', 40, 0},
                 {"cdanh1", 'C', 30, 0}},
                {{"05", "Korvanta huyện Đông", "Đông Hà", "Lê Văn A", "Trần Thị B", "Korvanta tỉnh",
                  "Trưởng phòng"}});
    write_table(host(ctx.paths.tepdottknay), {{"Thang_Nay", 'C', 2, 0}, {"Nam_Nay", 'C', 4, 0}},
                {{"6", "2009"}});
    write_table(host(ctx.paths.tepdieuluat),
                {{"DL", 'C', 5, 0},
                 {"TenDL", 'C', 30, 0},
                 {"Ch", 'C', 3, 0},
                 {"TT", 'C', 5, 0},
                 {"Tq_Huyen", 'N', 1, 0}},
                {{"93", "Giết người", "14", "10", "1"},
                 {"96", "Vô ý làm chết người", "14", "2", "1"},
                 {"96a", "Tội 96a", "14", "9", "1"},
                 {"104", "Cố ý gây thương tích", "14", "9", "1"},
                 {"138", "Trộm cắp tài sản", "21a", "20", "1"},
                 {"139", "Lừa đảo", "21b", "21", "1"},
                 {"200", "Không có bản ghi", "22", "30", "1"}});
    write_table(
        host(ctx.paths.tepchuong),
        {{"ch", 'C', 3, 0}, {"tench", 'C', 40, 0}, {"nhom", 'C', 2, 0}, {"tennh", 'C', 40, 0}},
        {{"21b", "21b. Chương xâm phạm sở hữu B", "01", "1. Nhóm tài sản"},
         {"14", "14. Chương xâm phạm tính mạng", "2", "2. Nhóm tính mạng"},
         {"21a", "21a. Chương xâm phạm sở hữu A", "01", "1. Nhóm tài sản"},
         {"22", "22. Chương không có bản ghi", "3", "3. Nhóm khác"}});
    write_table(host(ctx.paths.tepnhom), {{"nh", 'C', 2, 0}, {"tennh", 'C', 40, 0}},
                {{"1", "1. Nhóm tài sản"}, {"2", "2. Nhóm tính mạng"}, {"3", "3. Nhóm khác"}});
    for (const char* layout : {"b1a_dl", "B1B_DL", "B7_DL", "B9_DL", "B1A_ch_nh_tongdv",
                               "B7_ch_nh_TongDV", "B9_ch_nh_TongDV", "B1C_Chung", "rptTBaoLoi"})
      std::ofstream(root_ / "K362_09/Reports" / (std::string(layout) + ".html")) << "<html/>";
    ctx.chiso = "TT";
    ui.set_today(std::chrono::year_month_day{std::chrono::year{2009}, std::chrono::month{7},
                                             std::chrono::day{3}});
  }
  ~TotalsWorkspace() override { fs::remove_all(root_); }

  // ctest runs test processes side by side: each workspace has a name of its own.
  static int next_id() {
    static int id = 0;
    return ++id;
  }

  fs::path host(const files::LogicalPath& p) const { return ctx.fs.host_or_throw(p); }

  /// The data file of form for June 2009, office 05, as the set-up names it.
  files::LogicalPath data_file(const std::string& form) const {
    const std::string dir = form == "07" ? "B07_09" : form == "09" ? "B09_09" : "B" + form + "_09";
    return files::LogicalPath("C:\\huyen\\" + dir + "\\Data\\H" + form + "0609.F05");
  }

  /// Writes the data file of form with rows.
  void write_data(const std::string& form, const Rows& rows, int figures = 34) {
    write_table(host(data_file(form)), data_fields(figures), rows);
  }

  /// The working context as the form-family menu leaves it for form.
  void choose_form(const std::string& form) { ctx.sobieu = form; }

  fs::path root_;

 public:
  session::Context ctx;
  ui::ScriptedUi ui;
};

}  // namespace th::output::testing
