/*
 * Writes sheets as .xls files and checks them by reading them back with outside programs, xlrd and
 * ssconvert, rather than with code of its own. A fixture gives each test an empty directory;
 * expect_round_trip writes a sheet there, reads it back and compares every cell. The refusal tests
 * check instead that a sheet past a limit gives an error and leaves the directory as it was. Where
 * the skip for lacking tools stands after the write, the checks before it still run on hosts
 * without those tools. Turning a title into a tab name is tested without a file.
 */
#include "platform/xls/xls_writer.h"
#include "support/host.h"

#include <gtest/gtest.h>

#include <cmath>
#include <fstream>
#include <limits>

#include "platform/dbf/table.h"
#include "platform/text/tcvn3.h"
#include "support/csv_rows.h"
#include "support/xls_reading.h"

namespace th::xls {
namespace {

#include <unistd.h>
namespace fs = std::filesystem;

class XlsWriterTest : public ::testing::Test {
 protected:
  void SetUp() override {
    dir_ = fs::temp_directory_path() /
           ("xls_writer_" + std::to_string(::getpid()) + "_" +
            std::string(::testing::UnitTest::GetInstance()->current_test_info()->name()));
    // Process ids come round again, so a directory left by an earlier run may bear this name. Some
    // tests count the entries of dir_, which must therefore start empty.
    fs::remove_all(dir_);
    // The name of a parameterised test holds a slash, as in XlrdReadsEveryCellBack/NoRecords, so
    // dir_ can be two levels deep and create_directory would fail for want of the parent.
    fs::create_directories(dir_);
  }
  void TearDown() override { fs::remove_all(dir_); }

  // Writes sheet and reads it back with xlrd, cell by cell.
  void expect_round_trip(const Sheet& sheet) {
    const fs::path file = dir_ / "out.xls";
    ASSERT_TRUE(write_xls(file, sheet).ok());
    // Stands after the write, so that a failing write_xls is noticed on every host.
    TH_SKIP_WITHOUT_LINUX_TOOLS();
    auto read = test::read_xls_with_xlrd(file);
    ASSERT_TRUE(read.ok()) << read.error();
    const auto expected = test::expected_cells(sheet);
    // The row count, and below it the cell count of each row, must agree before the loops index
    // the read cells by the expected sizes. Row 0 in the messages is the row of column names.
    ASSERT_EQ(read->size(), expected.size());
    for (std::size_t r = 0; r < expected.size(); ++r) {
      ASSERT_EQ((*read)[r].size(), expected[r].size()) << "row " << r;
      for (std::size_t c = 0; c < expected[r].size(); ++c) {
        ASSERT_EQ((*read)[r][c], expected[r][c]) << "row " << r << " column " << c;
      }
    }
  }

  fs::path dir_;
};

// n counts repetitions, not bytes: repeat("ệ", 256) gives 256 characters but 768 bytes of UTF-8.
std::string repeat(std::string_view s, std::size_t n) {
  std::string out;
  for (std::size_t i = 0; i < n; ++i) out += s;
  return out;
}

// The name becomes the end of the test's name, so it must be unique in the suite and hold only
// letters, digits or underscores.
struct RoundTripCase {
  std::string name;
  Sheet sheet;
};

class XlsRoundTripTest : public XlsWriterTest,
                         public ::testing::WithParamInterface<RoundTripCase> {};

TEST_P(XlsRoundTripTest, XlrdReadsEveryCellBack) {
  expect_round_trip(GetParam().sheet);
}

// Each sheet is the column names, then the records. In LongTexts, 3276 times ten digits and seven
// more make 32767 characters, the longest text accepted; 300 and 256 are lengths that no longer
// fit in one byte. The whole numbers around 536870912, which is 2 to the 29th, lie on both sides
// of the range of a signed 30-bit integer, the short form xls has for numbers, so both ways of
// storing a number are met.
INSTANTIATE_TEST_SUITE_P(
    Sheets, XlsRoundTripTest,
    ::testing::Values(
        RoundTripCase{"NoRecords", {{"DV", "dl", "ten_dl", "c1"}, {}}},
        RoundTripCase{"OneRecord",
                      {{"DV", "dl", "c1"}, {{std::string("05"), std::string("93"), 7.0}}}},
        RoundTripCase{"VietnameseTexts",
                      {{"Đơn vị", "Điều luật", "Lỗi"},
                       {{std::string("Huyện Đông Anh"), std::string("Điều 93"),
                         std::string("Thẩm quyền điều luật")},
                        {std::string("Cà Mau – ẩm ướt, café"), std::string("ỹ Ỹ ư Ư ơ Ơ"),
                         std::string("中文 and 𝄞 beyond the basic plane")}}}},
        RoundTripCase{"LongTexts",
                      {{"ascii", "vietnamese"},
                       {{repeat("a", 300), repeat("ệ", 256)},
                        {repeat("0123456789", 3276) + "1234567", repeat("Lỗi ", 5000)}}}},
        RoundTripCase{"LargeZeroAndFractionalNumbers",
                      {{"n"},
                       {{0.0},
                        {-0.0},
                        {1.0},
                        {-1.0},
                        {536870911.0},
                        {536870912.0},
                        {-536870912.0},
                        {-536870913.0},
                        {123456789012345.0},
                        {9.99e307},
                        {-2.5},
                        {0.1},
                        {1e-300},
                        {std::numeric_limits<double>::denorm_min()}}}},
        RoundTripCase{"EmptyCellsAndRows",
                      {{"a", "b", "c"},
                       {{std::monostate{}, 1.0, std::monostate{}},
                        {std::monostate{}, std::monostate{}, std::monostate{}},
                        {std::string(""), std::monostate{}, std::string("x")},
                        {std::string("short row")}}}},
        RoundTripCase{"NoColumns", {{}, {}}}),
    [](const auto& info) { return info.param.name; });

// 60 000 distinct texts push the shared strings far past one record, with
// strings of both kinds split across CONTINUE records, and the file past the
// 109 FAT sectors that the compound file header lists itself.
TEST_F(XlsWriterTest, SixtyThousandRowsOfDistinctTextsReadBack) {
  Sheet sheet;
  sheet.columns = {"dv", "ten", "ten_dai"};
  for (int i = 1; i <= 12; ++i) sheet.columns.push_back("c" + std::to_string(i));
  for (int r = 0; r < 60000; ++r) {
    std::vector<CellValue>& row = sheet.rows.emplace_back();
    const std::string n = std::to_string(r);
    row.reserve(sheet.columns.size());
    row.emplace_back("dv" + n);
    row.emplace_back("Điều " + n + " bộ luật");
    // Odd rows get one-byte characters and even rows ư, which needs two bytes in the file. The
    // length runs from 20 to 116 before the number: row 0 has 20 ư and "0", row 1 has 21 x and
    // "1". As 97 is odd, each length comes up with both kinds, and the number at the end keeps the
    // texts distinct.
    row.emplace_back(repeat(r % 2 ? "x" : "ư", 20 + r % 97) + n);
    // Multiples of a quarter are exact in a double, so comparing for equality is sound: row 1
    // holds 1.25, 2.25 and so on.
    for (int c = 0; c < 12; ++c) row.emplace_back(r * 1.25 + c);
  }
  expect_round_trip(sheet);
  // A FAT sector of 512 bytes has 128 entries, each for one sector of 512 bytes, so 109 of them
  // cover 7143424 bytes. A smaller file would pass the round trip without ever needing the further
  // FAT sectors.
  EXPECT_GT(fs::file_size(dir_ / "out.xls"), 109u * 128u * 512u);
}

TEST_F(XlsWriterTest, RewriteReplacesTheFileAndLeavesNoTemporary) {
  const fs::path file = dir_ / "B01AH_DL.xls";
  ASSERT_TRUE(write_xls(file, {{"a"}, {{1.0}, {2.0}, {3.0}}}).ok());
  // The second sheet is shorter than the first, so rows left over from the old file would show in
  // the read-back.
  ASSERT_TRUE(write_xls(file, {{"b"}, {{9.0}}}).ok());
  // One entry means that only the target is there. It is counted before the skip, and again at the
  // end to include whatever the reading did.
  EXPECT_EQ(std::distance(fs::directory_iterator(dir_), fs::directory_iterator()), 1);
  TH_SKIP_WITHOUT_LINUX_TOOLS();
  auto read = test::read_xls_with_xlrd(file);
  ASSERT_TRUE(read.ok()) << read.error();
  EXPECT_EQ(*read, (std::vector<std::vector<CellValue>>{{std::string("b")}, {9.0}}));
  EXPECT_EQ(std::distance(fs::directory_iterator(dir_), fs::directory_iterator()), 1);
}

struct RefusedCase {
  std::string name;
  Sheet sheet;
  // A piece of the expected message; for the limits it is the largest number allowed, so 65536
  // records must give a text with "65535".
  std::string error_part;
};

class XlsRefusedTest : public XlsWriterTest, public ::testing::WithParamInterface<RefusedCase> {};

// A sheet that does not fit is an error and the old file stays as it was.
TEST_P(XlsRefusedTest, GivesAnErrorAndKeepsTheOldFile) {
  // The braces around the stream close it, so "old" is on the disk before write_xls is called.
  const fs::path file = dir_ / "out.xls";
  { std::ofstream(file) << "old"; }
  const Status s = write_xls(file, GetParam().sheet);
  EXPECT_FALSE(s.ok());
  EXPECT_NE(s.error.find(GetParam().error_part), std::string::npos) << s.error;
  std::ifstream in(file);
  std::string content;
  in >> content;
  EXPECT_EQ(content, "old");
  EXPECT_EQ(std::distance(fs::directory_iterator(dir_), fs::directory_iterator()), 1);
}

// One column with n records of 1.0. With the row of names, 65535 records fill the 65536 rows an
// xls sheet has.
Sheet rows_of_numbers(std::size_t n) {
  Sheet s{{"c1"}, {}};
  s.rows.assign(n, {1.0});
  return s;
}

// The first three cases are one past a limit: 65536 records, 257 columns, 32768 characters. The
// others are a value that is not a number and a row of two cells under one column.
INSTANTIATE_TEST_SUITE_P(
    Sheets, XlsRefusedTest,
    ::testing::Values(RefusedCase{"TooManyRows", rows_of_numbers(65536), "65535"},
                      RefusedCase{
                          "TooManyColumns", {std::vector<std::string>(257, "c"), {}}, "256"},
                      RefusedCase{"TextTooLong", {{"t"}, {{repeat("a", 32768)}}}, "32767"},
                      RefusedCase{"NotANumber", {{"n"}, {{std::nan("")}}}, "không phải là số"},
                      RefusedCase{"RowWiderThanColumns", {{"a"}, {{1.0, 2.0}}}, "nhiều ô"}),
    [](const auto& info) { return info.param.name; });

TEST_F(XlsWriterTest, MostRowsASheetHoldsAreWritten) {
  Sheet sheet = rows_of_numbers(65535);
  // The other records are all alike, so a text in the last one shows that the very last row
  // arrived in its place.
  sheet.rows.back() = {std::string("last")};
  expect_round_trip(sheet);
}

TEST_F(XlsWriterTest, SsconvertReadsTheFileWhereInstalled) {
  TH_SKIP_WITHOUT_LINUX_TOOLS();
  if (!test::have_ssconvert()) GTEST_SKIP() << "ssconvert is not installed";
  const fs::path file = dir_ / "out.xls";
  ASSERT_TRUE(write_xls(file, {{"dv", "ten", "c1"},
                               {{std::string("05"), std::string("Huyện Đông Anh"), 12.5}}})
                  .ok());
  auto csv = test::ssconvert_to_csv(file);
  ASSERT_TRUE(csv.ok()) << csv.error();
  // "05" keeps its zero only if the cell was stored as text; as a number it would come out as 5.
  EXPECT_EQ(test::csv_rows(*csv), (std::vector<std::vector<std::string>>{
                                      {"dv", "ten", "c1"}, {"05", "Huyện Đông Anh", "12.5"}}));
}

// A table goes out with every field in field order and the records in the
// order given: texts trimmed and decoded from TCVN3, figures as numbers, a
// figure never keyed as an empty cell.
TEST_F(XlsWriterTest, TableIsWrittenInTheGivenOrderWithTextsDecoded) {
  auto table = dbf::Table::create(
      dir_ / "Cot.dbf",
      {{"DV", 'C', 3, 0}, {"ten_dl", 'C', 40, 0}, {"c1", 'N', 10, 0}, {"c2", 'N', 8, 2}});
  ASSERT_TRUE(table.ok()) << table.error();
  for (const auto& [dv, ten, c1] :
       {std::tuple{"05", "Giết người", 7.0}, std::tuple{"12", "Trộm cắp tài sản", 0.0}}) {
    const auto r = table->append_blank();
    table->set_text(r, 0, dv);
    table->set_text(r, 1, text::tcvn3(ten));
    table->set_number(r, 2, c1);
  }
  // Records count from 1 and fields from 0, so this sets c2 of the first record, "05". In the
  // second c2 stays blank and must come back as an empty cell, while its c1, keyed as 0, must come
  // back as 0.
  table->set_number(1, 3, 2.5);
  const fs::path file = dir_ / "B01AH_DL.xls";
  // The record numbers are given in reverse, so "12" must come out above "05".
  ASSERT_TRUE(write_table_xls(file, *table, {2, 1}).ok());
  TH_SKIP_WITHOUT_LINUX_TOOLS();
  auto read = test::read_xls_with_xlrd(file);
  ASSERT_TRUE(read.ok()) << read.error();
  EXPECT_EQ(*read,
            (std::vector<std::vector<CellValue>>{
                {std::string("DV"), std::string("ten_dl"), std::string("c1"), std::string("c2")},
                {std::string("12"), std::string("Trộm cắp tài sản"), 0.0, std::monostate{}},
                {std::string("05"), std::string("Giết người"), 7.0, 2.5}}));
}

// The tab is named after the report, and each column is as wide as its
// widest cell, figures and names alike; the cells stay as they are.
TEST_F(XlsWriterTest, TheSheetIsNamedAfterTheReportAndItsColumnsFitTheirCells) {
  const fs::path file = dir_ / "out.xls";
  const Sheet sheet{{"dl", "ten_dl", "c1", "c2"},
                    {{std::string("93"), std::string("Tội giết người trong trạng thái tinh thần"),
                      7.0, 1234567.0},
                     {std::string("104"), std::string("Tội cố ý gây thương tích"), 12.0, 3.5}}};
  ASSERT_TRUE(write_xls(file, sheet, "Biểu 01A theo điều luật").ok());
  TH_SKIP_WITHOUT_LINUX_TOOLS();
  const auto layout = test::read_xls_layout_with_xlrd(file);
  ASSERT_TRUE(layout.ok()) << layout.error();
  EXPECT_EQ(layout->sheet_name, "Biểu 01A theo điều luật");
  ASSERT_EQ(layout->widths.size(), 4u);
  // An xls file holds column widths in 256ths of a character.
  const auto chars = [&](std::size_t c) { return layout->widths[c] / 256; };
  EXPECT_GE(chars(1), 41);  // the longest name, 41 characters
  // The same name takes 53 bytes in UTF-8, so this bound fails a width reckoned in bytes instead
  // of characters.
  EXPECT_LE(chars(1), 44);
  EXPECT_GE(chars(3), 7);  // 1234567
  EXPECT_LT(chars(3), chars(1));
  EXPECT_GE(chars(0), 4);  // no column narrower than a few digits
  EXPECT_LT(chars(0), 8);
  auto cells = test::read_xls_with_xlrd(file);
  ASSERT_TRUE(cells.ok()) << cells.error();
  EXPECT_EQ(*cells, test::expected_cells(sheet));
}

TEST(SheetName, IsTheTitleCutAtAWordWithoutTheCharactersATabRefuses) {
  struct Case {
    const char* title;
    const char* name;
  };
  // A refused character leaves at most one space behind, and a title with nothing else in it
  // becomes Sheet1. The limit is 31 characters: "Biểu 01A In tổng hợp theo điều" has 30 and the
  // next word would pass the limit, so it is dropped whole. The last title has no space to cut at
  // and is cut after exactly 31.
  for (const Case& c :
       {Case{"Biểu 1C", "Biểu 1C"}, Case{"", "Sheet1"}, Case{"  :/ ", "Sheet1"},
        Case{"Biểu 01A: In tổng hợp theo điều luật", "Biểu 01A In tổng hợp theo điều"},
        Case{"Phần IIIA - Liên ngành", "Phần IIIA - Liên ngành"},
        Case{"a[b]c*d?e\\f", "a b c d e f"},
        Case{"Mộtchữdàihơnbamươimốtkýtựliềnnhau", "Mộtchữdàihơnbamươimốtkýtựliềnnh"}})
    EXPECT_EQ(sheet_name(c.title), c.name) << c.title;
}

}  // namespace
}  // namespace th::xls
