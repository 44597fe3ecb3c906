/*
 * Checks how data file names are put together and how data files are created from a template or
 * rebuilt to another one, using real files in a temporary workspace. A test first writes its
 * templates into SysData, then creates or damages a data file, and opens the result again to look
 * at its structure and records. Logical paths under C:\huyen resolve to the temporary root, so the
 * same file can be reached either way.
 */
#include "tables/data_file.h"

#include <gtest/gtest.h>
#include <unistd.h>

#include <fstream>

#include "platform/dbf/table.h"
#include "tables/open_table.h"
#include "tables/template_fields.h"

namespace th::tables {
namespace {

namespace fsys = std::filesystem;

class TempRoot {
 public:
  // Process id and counter together keep apart roots of test programs running at once and of
  // several objects in one program. The directory is cleared first because an earlier process with
  // the same id may have left one behind.
  TempRoot()
      : root_(fsys::temp_directory_path() /
              ("th_tables_" + std::to_string(::getpid()) + "_" + std::to_string(n_++))) {
    fsys::remove_all(root_);
    fsys::create_directories(root_ / "K362_09/SysData");
    fsys::create_directories(root_ / "K362_09/XLS");
    fsys::create_directories(root_ / "B07_09/Data");
  }
  ~TempRoot() { fsys::remove_all(root_); }
  files::Workspace fs() const { return files::Workspace(root_); }
  const fsys::path& root() const { return root_; }

 private:
  static inline int n_ = 0;
  fsys::path root_;
};

const files::LogicalPath kSysData{"C:\\huyen\\K362_09\\SysData"};

// A failed assertion in here ends only this helper; the calling test goes on with its next
// statement.
void make_template(const files::Workspace& fs, const std::string& name,
                   const std::vector<dbf::FieldSpec>& f) {
  ASSERT_TRUE(dbf::Table::create(fs.host_or_throw(kSysData / name), f));
}

TEST(DataFileNames, MonthPart) {
  EXPECT_EQ(month_part("6"), "06");
  EXPECT_EQ(month_part("06"), "06");
  EXPECT_EQ(month_part("9"), "09");
  EXPECT_EQ(month_part("10"), "10");
  EXPECT_EQ(month_part("12"), "12");
  // Text without a month number still gives two characters, so the parts after it in a file name
  // keep their positions.
  EXPECT_EQ(month_part(""), "00");
  EXPECT_EQ(month_part("x"), "00");
}

TEST(DataFileNames, PrefixCodeAndName) {
  EXPECT_EQ(office_prefix("49"), "H");
  // 49 and 50 are the two sides of the change from H to T; an empty code falls on the H side.
  EXPECT_EQ(office_prefix("50"), "T");
  EXPECT_EQ(office_prefix(""), "H");
  EXPECT_EQ(office_code_of(" 7 "), "07");
  EXPECT_EQ(office_code_of("62"), "62");
  // The parts join as H + 01A + 06 + 09, then .F and 05.
  EXPECT_EQ(data_file_name("H", "01A", "06", "09", "05"), "H01A0609.F05");
  // The two lookups differ for 01B: appending uses B.dbf, while entry uses A.dbf.
  EXPECT_EQ(append_template(kSysData, "01B").filename(), "B.dbf");
  EXPECT_EQ(entry_template(kSysData, "01B").filename(), "A.dbf");
  EXPECT_EQ(entry_template(kSysData, "01C").filename(), "C.dbf");
  EXPECT_EQ(append_template(kSysData, "09").filename(), "b9.dbf");
}

TEST(DataFile, CreatedFromATemplateIsEmptyWithItsStructure) {
  TempRoot t;
  const auto fs = t.fs();
  make_template(fs, "A.dbf", template_01ab_fields());
  {
    auto a = open_table_or_throw(fs, kSysData / "A.dbf");
    a.append_blank();  // whatever the template holds, the new file is empty
  }
  const files::LogicalPath file{"C:\\huyen\\B07_09\\Data\\H070609.F05"};
  ASSERT_TRUE(create_from_template(fs, kSysData / "A.dbf", file));
  auto d = open_table_or_throw(fs, file);
  EXPECT_EQ(d.record_count(), 0u);
  // 37 is dv, dl, c1 to c34 and loi.
  EXPECT_EQ(d.fields().size(), 37u);
}

TEST(DataFile, RebuildWith07TemplateKeepsC1ToC19AndEveryRecord) {
  TempRoot t;
  const auto fs = t.fs();
  make_template(fs, "A.dbf", template_01ab_fields());
  make_template(fs, "b7.dbf", template_07_fields());
  const files::LogicalPath file{"C:\\huyen\\B07_09\\Data\\H070609.F05"};
  ASSERT_TRUE(create_from_template(fs, kSysData / "A.dbf", file));
  {
    // The inner scope ends this table's life before the rebuild works on the same file.
    auto d = open_table_or_throw(fs, file);
    for (int r = 1; r <= 5; ++r) {
      d.append_blank();
      d.set_text(r, d.field("dv"), "05");
      d.set_text(r, d.field("dl"), "1" + std::to_string(r));
      // Each value tells its column and record: c3 of record 2 holds 32, c4 of record 1 holds 41.
      // With at most five records no two cells share a value, so a shifted column or record shows
      // up.
      for (int c = 1; c <= 34; ++c) d.set_number(r, d.field("c" + std::to_string(c)), c * 10 + r);
      d.set_number(r, d.field("loi"), r % 2);
    }
  }
  const files::LogicalPath scratch{"C:\\huyen\\K362_09\\XLS\\DuLieu.dbf"};
  ASSERT_TRUE(rebuild_with_template(fs, kSysData / "b7.dbf", file, scratch));
  auto d = open_table_or_throw(fs, file, dbf::Mode::ReadOnly);
  ASSERT_EQ(d.record_count(), 5u);
  // 22 is dv, dl, c1 to c19 and loi; c20 to c34 are gone, and loi has moved up behind c19 without
  // losing its values.
  EXPECT_EQ(d.fields().size(), 22u);
  EXPECT_EQ(d.field_index("c20"), -1);
  for (std::uint32_t r = 1; r <= 5; ++r) {
    // Comparing two characters leaves out whatever padding the field's text carries.
    EXPECT_EQ(d.text(r, d.field("dl")).substr(0, 2), "1" + std::to_string(r));
    for (int c = 1; c <= 19; ++c)
      EXPECT_EQ(d.number(r, d.field("c" + std::to_string(c))), c * 10 + r);
    EXPECT_EQ(d.number(r, d.field("loi")), r % 2);
  }
}

TEST(DataFile, RebuildOfADamagedFileLeavesItUntouched) {
  TempRoot t;
  const auto fs = t.fs();
  make_template(fs, "b7.dbf", template_07_fields());
  const auto host = t.root() / "B07_09/Data/H070609.F05";
  // The stream is a temporary, so the seven bytes are written and the file closed by the end of
  // this statement.
  std::ofstream(host) << "garbage";
  const auto status = rebuild_with_template(
      fs, kSysData / "b7.dbf", files::LogicalPath{"C:\\huyen\\B07_09\\Data\\H070609.F05"},
      files::LogicalPath{"C:\\huyen\\K362_09\\XLS\\DuLieu.dbf"});
  EXPECT_FALSE(status);
  EXPECT_NE(status.error.find("H070609.F05"), std::string::npos) << status.error;
  // Still the length of "garbage": the failed rebuild neither emptied the file nor put a table in
  // its place.
  EXPECT_EQ(fsys::file_size(host), 7u);
}

}  // namespace
}  // namespace th::tables
