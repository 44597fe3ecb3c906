// The general report of form 01C through its menu pad, over a small workspace.
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "output/line_totals.h"
#include "output/totals_fixture.h"

namespace th::output {
namespace {

using ::testing::Each;
using ::testing::ElementsAre;
using testing::Rows;

// Pads 1 to 9 with a zero, so 3 gives "03" and 25 stays "25", the form in which the line table
// stores its numbers.
std::string two_digits(int n) {
  return (n < 10 ? "0" : "") + std::to_string(n);
}

// A 01C record: unit, line, c1, c2 (c3 ... c10 zero), error code.
std::vector<std::string> line_record(const std::string& dv, const std::string& line, int c1,
                                     int c2 = 0, int loi = 0) {
  std::vector<std::string> r{dv, line, std::to_string(c1), std::to_string(c2)};
  for (int i = 3; i <= 10; ++i) r.push_back("0");
  r.push_back(std::to_string(loi));
  return r;
}

// Each test writes the 01C data file, announces the expected dialog with expect_a4, and then runs
// tonghop_chung_01c. What the dialog showed is read from the returned Shown, and messages from ui.
// The constructor supplies a full line table, which a test may replace through write_lines before
// the command runs.
class LineTotals : public testing::TotalsWorkspace {
 protected:
  LineTotals() {
    std::filesystem::create_directories(root_ / "B01C_09/Data");
    // Lines 01 to 39 and 25a, the letter line stored before its number and
    // sharing its order number.
    Rows lines;
    for (int n = 1; n <= 39; ++n) {
      if (n == 25) lines.push_back({"25a", "Trong đó dòng 25a", "25"});
      lines.push_back({two_digits(n), "Dòng " + two_digits(n), std::to_string(n)});
    }
    write_lines(lines);
    choose_form("01C");
  }

  void write_lines(const Rows& lines) {
    testing::write_table(host(ctx.paths.tepdong_1c),
                         {{"sttdong", 'C', 3, 0}, {"ten", 'C', 40, 0}, {"tt", 'C', 3, 0}}, lines);
  }

  // The numbers in deleted are record numbers counted from 1. The records are written first and
  // marked afterwards, so they remain in the file with their figures.
  void write_01c(const Rows& rows, const std::vector<std::uint32_t>& deleted = {}) {
    std::vector<dbf::FieldSpec> f{{"dv", 'C', 3, 0}, {"sttdong", 'C', 3, 0}};
    for (int i = 1; i <= 10; ++i) f.push_back({"c" + std::to_string(i), 'N', 6, 0});
    f.push_back({"loi", 'N', 1, 0});
    testing::write_table(host(data_file("01C")), f, rows);
    auto t = dbf::Table::open(host(data_file("01C")));
    for (auto r : deleted) t->set_deleted(r, true);
  }

  // Must be called before the command, as it scripts the dialog that the command will open; act,
  // if given, works that dialog.
  std::shared_ptr<testing::Shown> expect_a4(const std::function<void(OutputDialog&)>& act = {}) {
    return testing::expect_output(ui, "xem_in_a4-excel", act);
  }

  bool remains(const char* name) const {
    return std::filesystem::exists(root_ / "B01C_09/Data" / name);
  }
};

TEST_F(LineTotals, EmptyFileGivesFortyRowsOfZerosInOrderNumberOrder) {
  write_01c({});
  auto shown = expect_a4();
  tonghop_chung_01c(ctx, ui);
  ASSERT_TRUE(shown->opened);
  EXPECT_EQ(shown->layout, "B1C_Chung");
  EXPECT_EQ(shown->label, "Biểu 1C");
  // Four leading columns, DV to TT, and the ten figures c1 to c10.
  ASSERT_EQ(shown->columns.size(), 14u);
  EXPECT_THAT(std::vector<std::string>(shown->columns.begin(), shown->columns.begin() + 5),
              ElementsAre("DV", "STTDong", "ten", "TT", "c1"));
  EXPECT_EQ(shown->columns.back(), "c10");
  std::vector<std::string> expected;
  for (int n = 1; n <= 39; ++n) {
    expected.push_back(two_digits(n));
    if (n == 25) expected.push_back("25a");  // equal order numbers: by line number
  }
  EXPECT_EQ(shown->column("STTDong"), expected);
  for (int c = 1; c <= 10; ++c) EXPECT_THAT(shown->column("c" + std::to_string(c)), Each("0"));
  EXPECT_THAT(shown->column("DV"), Each("01"));
  EXPECT_EQ(shown->column("ten")[25], "Trong đó dòng 25a");
  // The rows carry unit 01 although no record exists, and the count still says 0 units.
  EXPECT_EQ(ctx.csodv, "0 ĐV huyện.");
  EXPECT_EQ(ctx.ctbao, " Cấp Huyện");
  EXPECT_EQ(ctx.loaibieu, "Biểu 1C");
  EXPECT_FALSE(remains("Cot.dbf"));
  EXPECT_FALSE(remains("Tam.dbf"));
  EXPECT_TRUE(ui.stops().empty());
}

TEST_F(LineTotals, Lines25And25aApart_UnknownLinesChangeNoRow_EveryRecordCounted) {
  // A second entry of line 25 in the table must not count its records twice.
  Rows lines{{"25", "Dòng 25", "25"},
             {"25a", "Trong đó dòng 25a", "25"},
             {"25", "Dòng 25 lần hai", "25"},
             {"03", "Dòng 03", "3"}};
  write_lines(lines);
  write_01c({line_record("05", "25", 1, 10), line_record("05", "25a", 2, 20),
             line_record("06", " 25", 4, 40, /*loi=*/1), line_record("05", "77", 100, 100),
             line_record("05", "3", 100, 100), line_record("05", "25A", 100, 100),
             line_record("07", "03", 8, 0, /*loi=*/4)},
            /*deleted=*/{7});
  auto shown = expect_a4();
  tonghop_chung_01c(ctx, ui);
  EXPECT_THAT(shown->column("STTDong"), ElementsAre("03", "25", "25a"));
  EXPECT_THAT(shown->column("c1"), ElementsAre("8", "5", "2"));
  EXPECT_THAT(shown->column("c2"), ElementsAre("0", "50", "20"));
  EXPECT_THAT(shown->column("ten"), ElementsAre("Dòng 03", "Dòng 25", "Trong đó dòng 25a"));
  EXPECT_THAT(shown->column("DV"), ElementsAre("07", "05", "05"));
}

TEST_F(LineTotals, UnitCountIsTakenBeforeTheFillers) {
  // Three records of two units: 05 appears twice and counts once. Counting after the fillers would
  // give 3.
  write_01c({line_record("05", "03", 1), line_record("06", "03", 1), line_record("05", "10", 1)});
  auto shown = expect_a4();
  tonghop_chung_01c(ctx, ui);
  EXPECT_EQ(ctx.csodv, "2 ĐV huyện.");  // the fillers' unit 01 is not one of them
  EXPECT_EQ(shown->rows.size(), 40u);
}

TEST_F(LineTotals, ExportWritesB01CHxls) {
  write_01c({line_record("05", "03", 1)});
  expect_a4([](OutputDialog& d) {
    d.select(OutputAction::Export);
    d.accept();
  });
  tonghop_chung_01c(ctx, ui);
  // The context holds the path in its Windows form, so host() has to translate it before the file
  // can be looked for.
  EXPECT_EQ(ctx.kquaxls, "C:\\huyen\\K362_09\\XLS\\B01CH.xls");
  EXPECT_THAT(ui.stops(), ElementsAre("Kết quả tệp Excel: C:\\huyen\\K362_09\\XLS\\B01CH.xls"));
  EXPECT_TRUE(std::filesystem::exists(host(files::LogicalPath(ctx.kquaxls))));
  EXPECT_FALSE(remains("Cot.dbf"));
}

TEST_F(LineTotals, MissingDataFileIsReportedAndNothingElseHappens) {
  // No dialog was scripted with expect_a4, so the stop message has to come before the command gets
  // that far.
  tonghop_chung_01c(ctx, ui);  // no dialog may open
  EXPECT_THAT(ui.stops(), ElementsAre("Không có tệp C:\\huyen\\B01C_09\\Data\\H01C0609.F05!"));
  EXPECT_FALSE(remains("Cot.dbf"));
}

}  // namespace
}  // namespace th::output
