// Phần IA of the inter-agency report: where each of the 82 fields takes its
// figure, the notes, the export of 41 rows read back by xlrd, and the tables
// erased when the dialog is left.
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "output/lienganh_fixture.h"
#include "output/lienganh_ia.h"
#include "support/host.h"
#include "support/xls_reading.h"

namespace th::output {
namespace {

namespace fs = std::filesystem;
using ::testing::ElementsAre;
using testing::Rows;

// Each field of Phần IA once: "A n" is the 01A sum of cn, "B n" the 01B sum,
// "C L" the c1 total of 01C line L, "0" a figure that is always 0, "*" the
// text "******".
struct FieldSource {
  // Counted from 1, so the cell of this field stands at index field - 1 and its column is named
  // "c" followed by the number.
  int field;
  // One letter, a blank, then a number, or a lone "0" or "*"; expected() relies on the number
  // starting at the third character.
  const char* source;
};
// The sums do not run in column order: fields 2 and 3 take A 3 and A 2, and fields 15 to 20
// alternate between A 14 to A 16 and A 18 to A 20. A figure put in its neighbour's place is
// therefore caught.
const std::vector<FieldSource> kFields{
    {1, "A 1"},   {2, "A 3"},   {3, "A 2"},   {4, "A 4"},   {5, "0"},     {6, "0"},
    {7, "A 5"},   {8, "A 6"},   {9, "*"},     {10, "A 7"},  {11, "A 8"},  {12, "A 9"},
    {13, "*"},    {14, "A 10"}, {15, "A 14"}, {16, "A 18"}, {17, "A 15"}, {18, "A 19"},
    {19, "A 16"}, {20, "A 20"}, {21, "*"},    {22, "A 21"}, {23, "*"},    {24, "A 23"},
    {25, "*"},    {26, "A 25"}, {27, "A 26"}, {28, "A 27"}, {29, "*"},    {30, "A 28"},
    {31, "A 29"}, {32, "A 30"}, {33, "*"},    {34, "A 31"}, {35, "*"},    {36, "0"},
    {37, "A 32"}, {38, "A 34"}, {39, "A 33"}, {40, "*"},    {41, "B 1"},  {42, "B 3"},
    {43, "B 2"},  {44, "B 4"},  {45, "B 5"},  {46, "B 6"},  {47, "B 7"},  {48, "B 8"},
    {49, "B 12"}, {50, "B 17"}, {51, "B 13"}, {52, "B 18"}, {53, "B 15"}, {54, "B 20"},
    {55, "*"},    {56, "B 21"}, {57, "*"},    {58, "B 23"}, {59, "B 28"}, {60, "B 29"},
    {61, "B 30"}, {62, "B 31"}, {63, "*"},    {64, "0"},    {65, "B 32"}, {66, "B 34"},
    {67, "B 33"}, {68, "*"},    {69, "B 24"}, {70, "B 25"}, {71, "0"},    {72, "*"},
    {73, "0"},    {74, "*"},    {75, "B 26"}, {76, "B 27"}, {77, "C 01"}, {78, "*"},
    {79, "C 10"}, {80, "*"},    {81, "*"},    {82, "C 17"},
};

// The figures the files below give: 01A sums 100 + n in cn, 01B 200 + n,
// 01C lines 01 301, 10 2 + 3, 17 317.
std::string expected(const std::string& source, bool files_there) {
  // Tested before the missing files, since a text cell keeps its stars even when there is nothing
  // to sum.
  if (source == "*") return "******";
  if (source == "0" || !files_there) return "0";
  // The letter and the blank are skipped and a leading zero is dropped: "A 14" gives 14 and so
  // 114, "C 01" gives 1 and so 301.
  const int n = std::stoi(source.substr(2));
  switch (source[0]) {
    case 'A':
      return std::to_string(100 + n);
    case 'B':
      return std::to_string(200 + n);
    default:
      return n == 1 ? "301" : n == 10 ? "5" : "317";
  }
}

class PartIATest : public testing::LienganhWorkspace {
 protected:
  // Two listed records summing to base + n in cn, and one record whose
  // article the article list does not know, which must change nothing.
  void write_form(const std::string& form, int base) {
    // One record carries the base in every column and the other the column's own number, so each
    // sum tells which column it came from: c7 of 01A is 100 + 7 = 107. The 5000s would show in any
    // sum that let the unknown article in.
    std::vector<std::pair<int, int>> flat, rising, unknown;
    for (int n = 1; n <= 34; ++n) {
      flat.push_back({n, base});
      rising.push_back({n, n});
      unknown.push_back({n, 5000});
    }
    // The third record repeats unit 01, so the unit count is two whether or not that record is
    // counted.
    write_data(form, {row("01", "93", flat, 34), row("02", "104", rising, 34),
                      row("01", "777", unknown, 34)});
  }
  // The bases keep the forms apart: 01A sums lie in 101 to 134, 01B sums in 201 to 234, and the
  // 01C totals are 301, 5 and 317. A figure taken from the wrong form cannot pass.
  void write_all() {
    write_form("01A", 100);
    write_form("01B", 200);
    write_01c({row("01", "01", {{1, 301}}, 10), row("01", "10", {{1, 2}}, 10),
               row("02", "10", {{1, 3}}, 10), row("01", "17", {{1, 317}, {2, 9}}, 10),
               row("01", "99", {{1, 7777}}, 10)});
  }

  // Copies of what the open dialog showed; they are needed because its tables are erased once it
  // is left.
  struct Shown {
    std::string layout, label;
    std::vector<std::string> columns;
    Rows cells;
    std::vector<PartIARow> rows;
    std::string tbaoa, tbaob, tbaoc;
  };
  // Runs the menu command; the Phần IA dialog is recorded, then act plays the user.
  Shown run(std::function<void(OutputDialog&)> act = {}) {
    // Filled by reference from the dialog step, which runs inside the menu command below, so it is
    // complete before it is returned.
    Shown shown;
    ui.expect_dialog("inphan1a_a4-excel", [&](ui::DialogModel& m) {
      auto& d = dynamic_cast<OutputDialog&>(m);
      shown = {d.layout_name(),
               d.label(),
               column_names(d.table()),
               cells_of(d),
               part_ia_rows(d.table()),
               ctx.tbaoa,
               ctx.tbaob,
               ctx.tbaoc};
      // Played only after the recording, so an action cannot alter what was recorded; the dialog
      // is left in either case.
      if (act) act(d);
      d.leave();
    });
    baocao_lienganh_ia(ctx, ui);
    // Shows that the dialog did open; otherwise the caller would compare against an empty Shown.
    EXPECT_EQ(ui.pending_steps(), 0u);
    return shown;
  }
};

TEST_F(PartIATest, EachFieldTakesItsFigure_AndZerosWhenEveryFileIsMissing) {
  ASSERT_EQ(kFields.size(), 82u);
  // The run without files comes first, because files once written stay in the workspace.
  for (const bool files_there : {false, true}) {
    if (files_there) write_all();
    const Shown shown = run();
    // These two sizes must hold before the cells are indexed by field number.
    ASSERT_EQ(shown.columns.size(), 82u);
    ASSERT_EQ(shown.cells.size(), 1u);
    for (const auto& f : kFields) {
      EXPECT_EQ(shown.columns[f.field - 1], "c" + std::to_string(f.field));
      EXPECT_EQ(shown.cells[0][f.field - 1], expected(f.source, files_there))
          << "c" << f.field << " from " << f.source << (files_there ? "" : ", files missing");
    }
    EXPECT_EQ(shown.layout, "LN1A");
    EXPECT_EQ(shown.label, "cấp Huyện");
    if (files_there) {
      EXPECT_EQ(shown.tbaoa, "Biểu 1A: 2 ĐV huyện.");
      EXPECT_EQ(shown.tbaob, "Biểu 1B: 2 ĐV huyện.");
      EXPECT_EQ(shown.tbaoc, "Biểu 1C: 2 ĐV huyện.");
    } else {
      EXPECT_EQ(shown.tbaoa, "Biểu 1A: không có số liệu");
      EXPECT_EQ(shown.tbaob, "Biểu 1B: không có số liệu");
      EXPECT_EQ(shown.tbaoc, "Biểu 1C: không có số liệu");
    }
  }
}

TEST_F(PartIATest, TheExportHas41Rows_ReadBackByXlrd_AndNothingIsLeftAfterwards) {
  write_all();
  const Shown shown = run([](OutputDialog& d) {
    d.select(OutputAction::Export);
    d.accept();
  });
  ASSERT_EQ(shown.rows.size(), 41u);
  // Row r pairs fields 2r - 1 and 2r, so 82 fields make 41 rows. Row 5 is c9, a text cell read as
  // 0, and c10, which takes A 7.
  EXPECT_EQ(shown.rows[4].vu, 0) << "row 5: its cases cell is ******";
  EXPECT_EQ(shown.rows[4].bican, 107) << "row 5: the 01A sum of c7";
  EXPECT_THAT(ui.stops(), ElementsAre("Kết quả tệp Excel: C:\\huyen\\K362_09\\XLS\\BLN1AH.xls"));

  // The checks above stand before this point so that they also run where the outside tools are
  // absent.
  TH_SKIP_WITHOUT_LINUX_TOOLS();
  auto cells =
      test::read_xls_with_xlrd(host(files::LogicalPath("C:\\huyen\\K362_09\\XLS\\BLN1AH.xls")));
  ASSERT_TRUE(cells.ok()) << cells.error();
  // The heading row and the 41 rows.
  ASSERT_EQ(cells->size(), 42u);
  EXPECT_EQ((*cells)[0], (std::vector<xls::CellValue>{std::string("SoTT"), std::string("Vu"),
                                                      std::string("BiCan")}));
  // The row number is compared as text and the two figures as numbers, so a cell of the wrong type
  // fails even when it looks the same.
  for (std::size_t r = 0; r < 41; ++r)
    EXPECT_EQ((*cells)[r + 1], (std::vector<xls::CellValue>{
                                   std::to_string(r + 1), static_cast<double>(shown.rows[r].vu),
                                   static_cast<double>(shown.rows[r].bican)}))
        << "row " << r + 1;

  // Each of the three data directories is searched, since a work table might be left in any of
  // them.
  for (const char* left : {"Cot.dbf", "LN1A_Ex.dbf"})
    for (const char* dir : {"B01A_09", "B01B_09", "B01C_09"})
      EXPECT_FALSE(fs::exists(root_ / dir / "Data" / left)) << dir << "/" << left;
}

TEST_F(PartIATest, AFigureTooWideForTheExportIsToldNeverCut) {
  // 999999 + 5 = 1000004, one digit more than either figure needs. The dialog still shows the sum
  // whole; only the export is refused, with a single stop naming the export table and no workbook
  // written.
  write_data("01A", {row("01", "93", {{1, 999999}}, 34), row("02", "93", {{1, 5}}, 34)});
  const Shown shown = run([](OutputDialog& d) {
    d.select(OutputAction::Export);
    d.accept();
  });
  EXPECT_EQ(shown.rows[0].vu, 1000004);
  ASSERT_EQ(ui.stops().size(), 1u);
  EXPECT_THAT(ui.stops()[0], ::testing::HasSubstr("LN1A_Ex.dbf"));
  EXPECT_FALSE(fs::exists(root_ / "K362_09/XLS/BLN1AH.xls"));
}

}  // namespace
}  // namespace th::output
