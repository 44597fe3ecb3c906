// Totals by chapter and by group through the menu commands.
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "output/total_menu.h"
#include "output/totals_fixture.h"

namespace th::output {
namespace {

using ::testing::ElementsAre;
using testing::expect_a3;
using testing::record;

class ChapterTotals : public testing::TotalsWorkspace {
 protected:
  // Two units with two articles each, stored out of order, so that a total has to both add across
  // records and sort. The third and fourth arguments of record are c1 and c2; 138 carries an error
  // code of 1 and must still be counted. figures has to match the form, as it sets the number of
  // figure fields in the file.
  void write_articles(const std::string& form, int figures = 34) {
    write_data(form,
               {record("01", "139", 6, 0, 0, figures), record("01", "93", 3, 1, 0, figures),
                record("02", "138", 5, 0, 1, figures), record("02", "96", 4, 2, 0, figures)},
               figures);
  }
};

TEST_F(ChapterTotals, AddsArticlesOfAChapter_OrdersByNumberThenName) {
  choose_form("01A");
  write_articles("01A");
  // Has to come before the command, which opens the dialog during its own run; shown is filled in
  // at that moment.
  auto shown = expect_a3(ui);

  in_tonghop_chuong(ctx, ui);

  ASSERT_TRUE(shown->opened);
  EXPECT_EQ(shown->columns.front(), "Ma");
  EXPECT_EQ(shown->columns[1], "ten");
  EXPECT_EQ(shown->columns.back(), "c34");
  // Chapter 22 has no record and no row; 21a comes before 21b.
  EXPECT_THAT(shown->column("ten"),
              ElementsAre("14. Chương xâm phạm tính mạng", "21a. Chương xâm phạm sở hữu A",
                          "21b. Chương xâm phạm sở hữu B"));
  // Chapter 14 adds articles 93 and 96: 3 + 4 = 7 in c1 and 1 + 2 = 3 in c2. Articles 138 and 139
  // fall in different chapters, 21a and 21b, and so keep their 5 and 6 apart.
  EXPECT_THAT(shown->column("c1"), ElementsAre("7", "5", "6"));
  EXPECT_THAT(shown->column("c2"), ElementsAre("3", "0", "0"));
  EXPECT_EQ(shown->layout, "B1A_ch_nh_tongdv");
  EXPECT_EQ(ctx.tenbieuin, "Biểu 01A: In tổng hợp theo chương điều luật");
  EXPECT_EQ(ctx.kquaxls, "C:\\huyen\\K362_09\\XLS\\B01AH_Ch.xls");
  EXPECT_EQ(ctx.loaibieu, "Chuong");
  EXPECT_EQ(ctx.ctk_theo, "Thống kê theo chương điều luật");
  EXPECT_EQ(ctx.ctenc0, "Tên chương");
}

TEST_F(ChapterTotals, GroupCode01OfTheChapterTableJoinsGroup1) {
  choose_form("09");
  write_articles("09", 22);
  auto shown = expect_a3(ui);

  in_tonghop_nhom(ctx, ui);

  EXPECT_EQ(shown->columns.front(), "Ma");
  EXPECT_EQ(shown->columns.back(), "c22");
  EXPECT_THAT(shown->column("ten"), ElementsAre("1. Nhóm tài sản", "2. Nhóm tính mạng"));
  // Group 1 joins 139 and 138, 6 + 5 = 11, and group 2 joins 93 and 96, 3 + 4 = 7. Were the codes
  // 01 and 1 kept apart, the 11 would split into two rows.
  EXPECT_THAT(shown->column("c1"), ElementsAre("11", "7"));
  EXPECT_EQ(shown->layout, "B9_ch_nh_TongDV");
  EXPECT_EQ(ctx.kquaxls, "C:\\huyen\\K362_09\\XLS\\B09H_Nh.xls");
  EXPECT_EQ(ctx.loaibieu, "Nhom");
  EXPECT_EQ(ctx.ctk_theo, "Thống kê theo nhóm điều luật");
  EXPECT_EQ(ctx.ctenc0, "Tên nhóm");
}

TEST_F(ChapterTotals, Form07HasNoMaColumn_CotRemainsEmptyAfterEitherCommand) {
  choose_form("07");
  write_articles("07", 19);
  // The data file is written once for both commands, so the first must leave it intact. The second
  // also starts with the emptied Cot.dbf of the first in place and has to replace it.
  for (auto command : {in_tonghop_chuong, in_tonghop_nhom}) {
    auto shown = expect_a3(ui);
    command(ctx, ui);
    ASSERT_TRUE(shown->opened);
    // Only the name column precedes the 19 figures; the other forms tested here put Ma before it.
    EXPECT_EQ(shown->columns.size(), 1u + 19u);
    EXPECT_EQ(shown->columns.front(), "ten");
    EXPECT_EQ(shown->layout, "B7_ch_nh_TongDV");
    const auto cot = dbf::Table::open(host(ctx.pdata / "Cot.dbf"));
    ASSERT_TRUE(cot.ok()) << cot.error();
    EXPECT_EQ(cot->record_count(), 0u);
  }
}

TEST_F(ChapterTotals, MissingDataFileIsReported) {
  choose_form("07");
  // No data file was written, so the command must stop at the message, before any dialog opens.
  in_tonghop_nhom(ctx, ui);
  EXPECT_THAT(ui.stops(), ElementsAre("Không có tệp C:\\huyen\\B07_09\\Data\\H070609.F05!"));
  EXPECT_EQ(ui.count("dialog"), 0u);
}

}  // namespace
}  // namespace th::output
