// The comparison with the same period a year earlier through the command:
// two data files made here, rows of one period alone, a missing earlier
// file, and the choice of the dialog.
#include "output/year_compare.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "output/compare_dialog_model.h"
#include "output/totals_fixture.h"

namespace th::output {
namespace {

using ::testing::ElementsAre;
using testing::expect_a3;
using testing::record;

// Compares June 2009 with June 2008 through so_sanh_cung_ky and reads the result from the A3
// dialog. The fixture sets up the unit names and form 01A; a test writes the current file, usually
// the earlier one too, and registers expect_a3 before each command that should open a dialog. The
// command returns true when the comparison was made and false when the earlier file is missing,
// whether or not the plain totals are then shown. The last test works on the model of the choice
// dialog alone, without files.
class YearCompare : public testing::TotalsWorkspace {
 protected:
  YearCompare() {
    testing::write_table(host(ctx.paths.tepnhieudonvi), {{"dv", 'C', 2, 0}, {"ten", 'C', 30, 0}},
                         {{"01", "Xã Một"}, {"02", "Xã Hai"}});
    choose_form("01A");
  }
  // The file of June 2008 beside that of June 2009.
  void write_earlier(const testing::Rows& rows) {
    testing::write_table(host(data_file("01A")).parent_path() / "H01A0608.F05",
                         testing::data_fields(34), rows);
  }
  // Columns are figure numbers counted from 1, so {1, 2} asks for c1 and c2.
  CompareChoice by(TotalKind kind, std::vector<int> columns) { return {kind, std::move(columns)}; }
};

TEST_F(YearCompare, ByArticle_NowBeforeChangeAndPercent_RowsOfOnePeriodWithZeros) {
  // 93 in both years; 96 only now; 104 only a year earlier (TT 9, between).
  write_data("01A",
             {record("01", "93", 12, 5), record("02", "93", 3, 0), record("01", "96", 4, 1)});
  write_earlier({record("01", "93", 10, 5), record("01", "104", 8, 2)});
  auto shown = expect_a3(ui);

  EXPECT_TRUE(so_sanh_cung_ky(ctx, ui, by(TotalKind::Article, {1, 2})));

  ASSERT_TRUE(shown->opened);
  EXPECT_EQ(shown->layout, "SS_DL");
  EXPECT_THAT(shown->columns, ElementsAre("dl", "ten_dl", "c1_now", "c1_before", "c1_change",
                                          "c1_pct", "c2_now", "c2_before", "c2_change", "c2_pct"));
  // Rows follow the TT values of the article list, 2, 9 and 10, in numeric order; as text, 10
  // would come first.
  EXPECT_THAT(shown->column("dl"), ElementsAre("96", "104", "93"));
  EXPECT_THAT(shown->column("ten_dl"),
              ElementsAre("Vô ý làm chết người", "Cố ý gây thương tích", "Giết người"));
  EXPECT_THAT(shown->column("c1_now"), ElementsAre("4", "0", "15"));
  EXPECT_THAT(shown->column("c1_before"), ElementsAre("0", "8", "10"));
  // Change is now minus before: article 93 has 12 + 3 = 15 against 10, so 5 or 50.0 percent, and
  // 104 has 0 against 8, so -8.
  EXPECT_THAT(shown->column("c1_change"), ElementsAre("4", "-8", "5"));
  // No percentage where there was nothing a year earlier.
  EXPECT_THAT(shown->column("c1_pct"), ElementsAre("", "-100.0", "50.0"));
  // Article 93 has 5 in both years and shows 0.0; the empty cell is kept for a row with no earlier
  // figure.
  EXPECT_THAT(shown->column("c2_pct"), ElementsAre("", "-100.0", "0.0"));
  EXPECT_TRUE(ctx.kquaxls.ends_with("B01AH_SS_DL.xls")) << ctx.kquaxls;
  EXPECT_TRUE(ui.stops().empty());
  // Nothing of the command is left in the data directory.
  for (const char* scratch : {"Cot.dbf", "CotNay.dbf", "CotTruoc.dbf"})
    EXPECT_FALSE(ctx.fs.exists(ctx.pdata / scratch)) << scratch;
}

TEST_F(YearCompare, ByChapterAndByUnit_MatchTheirOwnKeys) {
  write_data("01A", {record("01", "93", 1), record("02", "138", 2), record("02", "96", 4)});
  write_earlier({record("01", "96", 3), record("01", "139", 6)});
  auto chapters = expect_a3(ui);
  ASSERT_TRUE(so_sanh_cung_ky(ctx, ui, by(TotalKind::Chapter, {1})));
  EXPECT_EQ(chapters->layout, "SS_ch_nh");
  EXPECT_THAT(chapters->column("ten"),
              ElementsAre("14. Chương xâm phạm tính mạng", "21a. Chương xâm phạm sở hữu A",
                          "21b. Chương xâm phạm sở hữu B"));
  // Chapter 14 gathers articles 93 and 96, 1 + 4 = 5 now against 3 before; 138 falls in 21a and
  // 139 in 21b, each present in one year only.
  EXPECT_THAT(chapters->column("c1_now"), ElementsAre("5", "2", "0"));
  EXPECT_THAT(chapters->column("c1_before"), ElementsAre("3", "0", "6"));

  // expect_a3 scripts one dialog, so the second command needs its own registration.
  auto units = expect_a3(ui);
  ASSERT_TRUE(so_sanh_cung_ky(ctx, ui, by(TotalKind::Unit, {1})));
  EXPECT_EQ(units->layout, "SS_DV");
  EXPECT_THAT(units->column("dv"), ElementsAre("01", "02"));
  EXPECT_THAT(units->column("c1_now"), ElementsAre("1", "6"));
  EXPECT_THAT(units->column("c1_before"), ElementsAre("9", "0"));
  // Unit 01 falls from 3 + 6 = 9 to 1: -8 / 9 gives -88.9, rounded to one decimal.
  EXPECT_THAT(units->column("c1_pct"), ElementsAre("-88.9", ""));
}

TEST_F(YearCompare, MissingEarlierFile_IsNamed_ThenThePlainTotalsOrNothing) {
  write_data("01A", {record("01", "93", 1)});
  auto plain = expect_a3(ui);
  EXPECT_FALSE(so_sanh_cung_ky(ctx, ui, by(TotalKind::Article, {1})));
  ASSERT_EQ(ui.stops().size(), 1u);
  EXPECT_EQ(ui.stops()[0],
            "Không có tệp C:\\huyen\\B01A_09\\Data\\H01A0608.F05 của cùng kỳ năm trước: chỉ in "
            "số liệu của kỳ này!");
  // The offer of the current figures alone: the plain totals by article.
  ASSERT_TRUE(plain->opened);
  EXPECT_EQ(plain->layout, "B1A_DL");

  // A fresh UI keeps the message of the first call out of the list checked below, and no dialog is
  // scripted because Stop should end after the message.
  ui::ScriptedUi quiet;
  EXPECT_FALSE(so_sanh_cung_ky(ctx, quiet, by(TotalKind::Article, {1}), WithoutEarlier::Stop));
  EXPECT_THAT(quiet.stops(), ElementsAre("Không có tệp C:\\huyen\\B01A_09\\Data\\H01A0608.F05 "
                                         "của cùng kỳ năm trước!"));
}

TEST(CompareDialog, OneToSixColumnsAreAccepted_NoneOrMoreAreRefusedWithTheReason) {
  ui::ScriptedUi ui;
  CompareDialogModel dialog(34, ui);
  EXPECT_EQ(dialog.choice().columns, (std::vector<int>{1, 2, 3, 4, 5, 6}));
  // Columns 1 to 6 are chosen from the start, so this makes seven and agree() must leave the
  // dialog open.
  dialog.set_chosen(9, true);
  dialog.agree();
  EXPECT_FALSE(dialog.closed());
  // Clears the six initial columns and the 9, so the next agree() is refused for having none.
  for (int c = 1; c <= 9; ++c) dialog.set_chosen(c, false);
  dialog.agree();
  EXPECT_FALSE(dialog.closed());
  EXPECT_EQ(ui.stops().size(), 2u);
  dialog.set_chosen(12, true);
  dialog.set_chosen(3, true);
  dialog.set_chosen(40, true);  // no such column
  dialog.choose_kind(TotalKind::Unit);
  dialog.agree();
  EXPECT_TRUE(dialog.agreed());
  // The choice comes back in ascending order although 12 was set before 3, and column 40 is
  // dropped because the dialog has 34.
  EXPECT_EQ(dialog.choice().columns, (std::vector<int>{3, 12}));
  EXPECT_EQ(dialog.choice().kind, TotalKind::Unit);
}

}  // namespace
}  // namespace th::output
