#pragma once
// Small tables for the tests of the checks and the code normalisation, built
// in code in a temporary workspace.
#include <filesystem>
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

/// Creates a data file: dv C(3), code_field C(code_width), c1..c3 N(6,0),
/// loi N(1,0), with the rows in order.
void write_data_file(const std::filesystem::path& path, const std::vector<DataRow>& rows,
                     const std::string& code_field = "dl", int code_width = 5);

/// The loi of every record in stored order.
std::vector<int> read_codes(const std::filesystem::path& path);

/// Creates a table of character fields named fields (width 30 unless a field
/// is given as "name:width", or "name:N" / "name:N3" for a numeric field of
/// width 1 / 3), one row of texts per record.
void write_text_table(const std::filesystem::path& path, const std::vector<std::string>& fields,
                      const std::vector<std::vector<std::string>>& rows);

}  // namespace th::test

namespace th::test {

/// A workspace for the check of one form of June 2009, office 05: the stored
/// period, the office record, the unit list (unit 05), the article list
/// (93, 104, 139a; 12 outside district competence), the 01C line list (01,
/// 02, 25a), the form's rule table with rules, and the data file with rows.
struct CheckWorkspace {
  std::string form;                ///< "01A", "01C", ...
  std::vector<std::string> rules;  ///< qui_tac texts; none: no rule table
  std::vector<DataRow> rows;       ///< nothing written when no_data_file
  bool no_data_file = false;
  /// Writes it under root; gives the host path of the data file.
  std::filesystem::path write(const TempRoot& root) const;
};

}  // namespace th::test
