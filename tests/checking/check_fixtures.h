#pragma once
// Small tables for the tests of the checks and the code normalisation, built
// in code in a temporary workspace. Header-only: only the test programs that
// use it link the table engine.
#include <unistd.h>

#include <algorithm>
#include <atomic>
#include <filesystem>
#include <stdexcept>
#include <string>
#include <vector>

#include "platform/dbf/table.h"
#include "platform/files/workspace.h"

namespace th::test {

/// A fresh temporary directory standing for C:\huyen, erased at the end.
class TempRoot {
 public:
  TempRoot();
  ~TempRoot();
  TempRoot(const TempRoot&) = delete;
  TempRoot& operator=(const TempRoot&) = delete;
  const std::filesystem::path& path() const { return root_; }
  files::Workspace workspace() const { return files::Workspace(root_); }
  /// The host path of a logical path, its directories made.
  std::filesystem::path host(const std::string& logical) const;

 private:
  std::filesystem::path root_;
};

/// One record of a data file: codes as TCVN3 bytes, figures c1..c3, loi.
struct DataRow {
  std::string dv;
  std::string code;  ///< dl, or sttdong
  int loi = 0;
  bool deleted = false;
  std::vector<int> c = {0, 0, 0};
};

/// Creates a data file: dv C(3), code_field C(code_width), c1..cN N(6,0)
/// (N = figures, at least 3; figures past a row's c are 0), loi N(1,0), with
/// the rows in order.
void write_data_file(const std::filesystem::path& path, const std::vector<DataRow>& rows,
                     const std::string& code_field = "dl", int code_width = 5, int figures = 3);

/// The loi of every record in stored order.
std::vector<int> read_codes(const std::filesystem::path& path);

/// Creates a table of character fields named fields (width 30 unless a field
/// is given as "name:width", or "name:N" / "name:N3" for a numeric field of
/// width 1 / 3), one row of texts per record.
void write_text_table(const std::filesystem::path& path, const std::vector<std::string>& fields,
                      const std::vector<std::vector<std::string>>& rows);

/// A workspace for the check of one form of June 2009, office 05: the stored
/// period, the office record, the unit list (unit 05), the article list
/// (93, 104, 139a; 12 outside district competence), the 01C line list (01,
/// 02, 25a), the form's rule table with rules, and the data file with rows.
struct CheckWorkspace {
  std::string form;                ///< "01A", "01C", ...
  std::vector<std::string> rules;  ///< qui_tac texts; none: no rule table
  std::vector<DataRow> rows;       ///< nothing written when no_data_file
  bool no_data_file = false;
  int figures = 3;  ///< figure fields of the data file
  /// Writes it under root; gives the host path of the data file.
  std::filesystem::path write(const TempRoot& root) const;
};

// Definitions.
inline TempRoot::TempRoot() {
  static std::atomic<int> counter{0};
  root_ = std::filesystem::temp_directory_path() /
          ("th_check_" + std::to_string(::getpid()) + "_" + std::to_string(counter++));
  std::filesystem::remove_all(root_);
  std::filesystem::create_directories(root_);
}

inline TempRoot::~TempRoot() {
  std::error_code ec;
  std::filesystem::remove_all(root_, ec);
}

inline std::filesystem::path TempRoot::host(const std::string& logical) const {
  auto p = workspace().host(files::LogicalPath(logical));
  if (!p) throw std::runtime_error(p.error());
  std::filesystem::create_directories(p->parent_path());
  return *p;
}

namespace fixture_detail {

inline dbf::Table must(Result<dbf::Table> t) {
  if (!t) throw std::runtime_error(t.error());
  return std::move(t).value();
}

}  // namespace fixture_detail

inline void write_data_file(const std::filesystem::path& path, const std::vector<DataRow>& rows,
                            const std::string& code_field, int code_width, int figures) {
  figures = std::max(figures, 3);
  std::vector<dbf::FieldSpec> layout{{"dv", 'C', 3, 0},
                                     {code_field, 'C', static_cast<std::uint16_t>(code_width), 0}};
  for (int i = 1; i <= figures; ++i) layout.push_back({"c" + std::to_string(i), 'N', 6, 0});
  layout.push_back({"loi", 'N', 1, 0});
  auto t = fixture_detail::must(dbf::Table::create(path, layout));
  t.set_mode(dbf::Mode::Buffered);
  for (const auto& row : rows) {
    const auto r = t.append_blank();
    t.set_text(r, 0, row.dv);
    t.set_text(r, 1, row.code);
    for (std::size_t i = 0; i < row.c.size() && i < static_cast<std::size_t>(figures); ++i)
      t.set_number(r, 2 + static_cast<int>(i), row.c[i]);
    t.set_number(r, 2 + figures, row.loi);
    if (row.deleted) t.set_deleted(r, true);
  }
  t.save_all();
  t.close();
}

inline std::vector<int> read_codes(const std::filesystem::path& path) {
  auto t = fixture_detail::must(dbf::Table::open(path, dbf::Mode::ReadOnly));
  const int loi = t.field("loi");
  std::vector<int> out;
  for (std::uint32_t r = 1; r <= t.record_count(); ++r)
    out.push_back(static_cast<int>(t.number(r, loi)));
  return out;
}

inline void write_text_table(const std::filesystem::path& path,
                             const std::vector<std::string>& fields,
                             const std::vector<std::vector<std::string>>& rows) {
  std::vector<dbf::FieldSpec> layout;
  for (const auto& f : fields) {
    const auto colon = f.find(':');
    if (colon == std::string::npos) {
      layout.push_back({f, 'C', 30, 0});
    } else if (f[colon + 1] == 'N') {
      const int width = f.size() > colon + 2 ? std::stoi(f.substr(colon + 2)) : 1;
      layout.push_back({f.substr(0, colon), 'N', static_cast<std::uint16_t>(width), 0});
    } else {
      layout.push_back(
          {f.substr(0, colon), 'C', static_cast<std::uint16_t>(std::stoi(f.substr(colon + 1))), 0});
    }
  }
  auto t = fixture_detail::must(dbf::Table::create(path, layout));
  t.set_mode(dbf::Mode::Buffered);
  for (const auto& row : rows) {
    const auto r = t.append_blank();
    for (std::size_t i = 0; i < row.size(); ++i) {
      if (layout[i].type == 'N')
        t.set_number(r, static_cast<int>(i), std::stod(row[i]));
      else
        t.set_text(r, static_cast<int>(i), row[i]);
    }
  }
  t.save_all();
  t.close();
}

inline std::filesystem::path CheckWorkspace::write(const TempRoot& root) const {
  const std::string sys = "C:\\huyen\\K362_09\\SysData\\", data = "C:\\huyen\\K362_09\\data\\";
  write_text_table(root.host(sys + "DotTKnay.dbf"), {"Thang_Nay:2", "Nam_Nay:4"}, {{"6", "2009"}});
  write_text_table(root.host("C:\\huyen\\chung_09\\User.dbf"), {"madv:2", "tendv", "diadanh"},
                   {{"05", "Phong 5", "Ha Noi"}});
  write_text_table(root.host(data + "MotDV.dbf"), {"dv:3", "ten"}, {{"05", "Phong 5"}});
  write_text_table(root.host(data + "DL.dbf"), {"DL:5", "TenDL", "Tq_Huyen:N"},
                   {{"93", "a", "1"}, {"104", "b", "1"}, {"139a", "c", "1"}, {"12", "d", "0"}});
  write_text_table(root.host(sys + "Dong_1C.dbf"), {"sttdong:3", "ten"},
                   {{"01", "x"}, {"02", "y"}, {"25a", "z"}});
  const bool c = form == "01C";
  const std::string table =
      c ? "QT_cot_1C.dbf" : "QT" + form.substr(form[0] == '0' && form.size() == 3 ? 1 : 0) + ".dbf";
  if (!rules.empty()) {
    std::vector<std::vector<std::string>> rows_of_rules;
    for (std::size_t i = 0; i < rules.size(); ++i)
      rows_of_rules.push_back({std::to_string(i + 1), rules[i]});
    write_text_table(root.host(sys + table), {"sothutu:N3", "qui_tac:80"}, rows_of_rules);
  }
  const std::string dir = "C:\\huyen\\B" + form + "_09\\Data\\";
  const std::string name = "H" + form + "0609.F05";
  const auto host = root.host(dir + name);
  if (!no_data_file) write_data_file(host, rows, c ? "sttdong" : "dl", c ? 3 : 5, figures);
  return host;
}

}  // namespace th::test
