// Totals by article through the menu command, over a small workspace.
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <fstream>
#include <iterator>

#include "output/article_totals.h"
#include "output/figure_sums.h"
#include "output/total_menu.h"
#include "output/totals_fixture.h"
#include "tables/forms.h"

namespace th::output {
namespace {

using ::testing::ElementsAre;
using testing::expect_a3;
using testing::record;

class ArticleTotals : public testing::TotalsWorkspace {};

TEST_F(ArticleTotals, SumsEachArticleOverUnitsAndErrors_96And96aApart_UnknownArticlesLeftOut) {
  choose_form("01A");
  write_data("01A", {record("01", "93", 1, 10), record("01", "96", 4, 0),
                     record("02", "93", 2, 20, /*loi=*/1), record("01", "999", 500, 500),
                     record("01", "96a", 8, 0), record("02", "93", 3, 30)});
  auto shown = expect_a3(ui);

  in_tonghop_dieuluat(ctx, ui);

  ASSERT_TRUE(shown->opened);
  ASSERT_EQ(shown->columns.size(), 4u + 34u);
  EXPECT_THAT(std::vector<std::string>(shown->columns.begin(), shown->columns.begin() + 6),
              ElementsAre("DV", "dl", "ten_dl", "TT", "c1", "c2"));
  EXPECT_EQ(shown->columns.back(), "c34");
  // TT order: 96 (2), 96a (9), 93 (10); 200 has no record, 999 is no article.
  EXPECT_THAT(shown->column("dl"), ElementsAre("96", "96a", "93"));
  EXPECT_THAT(shown->column("c1"), ElementsAre("4", "8", "6"));
  EXPECT_THAT(shown->column("c2"), ElementsAre("0", "0", "60"));
  EXPECT_THAT(shown->column("ten_dl"), ElementsAre("Vô ý làm chết người", "Tội 96a", "Giết người"));
  EXPECT_THAT(shown->column("TT"), ElementsAre("2", "9", "10"));
  EXPECT_EQ(shown->layout, "B1A_DL");
  EXPECT_TRUE(ui.stops().empty());
}

TEST_F(ArticleTotals, OrdersByNumericOrderNumber_EqualNumbersInArticleCodeOrder) {
  choose_form("01A");
  // 96a and 104 share TT 9: 104 comes first, its stored code sorting first.
  write_data("01A", {record("01", "93", 1), record("01", "96a", 1), record("01", "96", 1),
                     record("01", "104", 1)});
  auto shown = expect_a3(ui);
  in_tonghop_dieuluat(ctx, ui);
  EXPECT_THAT(shown->column("TT"), ElementsAre("2", "9", "9", "10"));
  EXPECT_THAT(shown->column("dl"), ElementsAre("96", "104", "96a", "93"));
}

TEST_F(ArticleTotals, SetsTheValuesTheDialogAndLayoutsRead) {
  choose_form("01A");
  write_data("01A", {record("1 ", "93", 1), record(" 1", "96", 1), record("02", "93", 1)});
  expect_a3(ui);
  in_tonghop_dieuluat(ctx, ui);
  EXPECT_EQ(ctx.tenbieuin, "Biểu 01A: In tổng hợp theo điều luật");
  EXPECT_EQ(ctx.kquaxls, "C:\\huyen\\K362_09\\XLS\\B01AH_DL.xls");
  EXPECT_EQ(ctx.csodv, "2 ĐV huyện.");
  EXPECT_EQ(ctx.ctbao, " Cấp Huyện");
  EXPECT_EQ(ctx.loaibieu, "DieuLuat");
  EXPECT_EQ(ctx.phan, "01A");
  EXPECT_EQ(ctx.cong_2bl, std::string(20, ' '));
}

// Form, module, whether Cot.dbf remains (empty) after the dialog, cong_2bl afterwards.
struct Disposal {
  const char* form;
  int figures;
  bool remains;
  const char* cong_2bl;
};

class ArticleTotalsDisposal : public testing::TotalsWorkspace,
                              public ::testing::WithParamInterface<Disposal> {};

TEST_P(ArticleTotalsDisposal, ErasesOrEmptiesCotAfterTheDialog) {
  const Disposal& c = GetParam();
  choose_form(c.form);
  write_data(c.form, {record("01", "93", 5, 0, 0, c.figures)}, c.figures);
  auto shown = expect_a3(ui);

  in_tonghop_dieuluat(ctx, ui);

  ASSERT_TRUE(shown->opened);
  EXPECT_EQ(shown->columns.size(), 4u + c.figures);
  EXPECT_THAT(shown->column("c1"), ElementsAre("5"));
  const auto cot = host(ctx.pdata / "Cot.dbf");
  EXPECT_EQ(std::filesystem::exists(cot), c.remains);
  if (c.remains) {
    EXPECT_EQ(dbf::Table::open(cot)->record_count(), 0u);
  }
  EXPECT_EQ(ctx.cong_2bl, c.cong_2bl);
}

INSTANTIATE_TEST_SUITE_P(ByForm, ArticleTotalsDisposal,
                         ::testing::Values(Disposal{"01A", 34, false, "                    "},
                                           Disposal{"01B", 34, false, "                    "},
                                           Disposal{"07", 19, true, "  "},
                                           Disposal{"09", 22, false, "                    "}),
                         [](const auto& info) { return std::string("Form") + info.param.form; });

TEST_F(ArticleTotals, Form01BIsShownOnItsOwnLayout) {
  choose_form("01B");
  write_data("01B", {record("01", "93", 1)});
  auto shown = expect_a3(ui);
  in_tonghop_dieuluat(ctx, ui);
  EXPECT_EQ(shown->layout, "B1B_DL");
}

TEST_F(ArticleTotals, MissingDataFileIsReportedWithItsPathAndNothingElse) {
  choose_form("01A");
  in_tonghop_dieuluat(ctx, ui);
  EXPECT_THAT(ui.stops(), ElementsAre("Không có tệp C:\\huyen\\B01A_09\\Data\\H01A0609.F05!"));
  EXPECT_EQ(ui.count("dialog"), 0u);
  EXPECT_FALSE(std::filesystem::exists(host(ctx.pdata / "Cot.dbf")));
}

TEST_F(ArticleTotals, MissingDataFileAtBothLevelsEndsInSilence) {
  choose_form("01A");
  ctx.tepdulieu = ctx.teph = data_file("01A");
  ctx.pdata = ctx.paths.data_dir(tables::form("01A"));
  ctx.cap = session::k::chaicap;
  menu_bieu1ab(ctx, ui);
  EXPECT_TRUE(ui.events().empty());
}

// Cancelled while it adds up, a total ends without its dialog, and a Cot.dbf
// left by an earlier run keeps every byte: nothing was written.
TEST_F(ArticleTotals, ACancelledTotalChangesNoFile) {
  choose_form("01A");
  testing::Rows rows;
  for (int i = 0; i < 3000; ++i) rows.push_back(record("01", i % 2 ? "93" : "96", 1));
  write_data("01A", rows);
  const auto cot = host(ctx.paths.data_dir(tables::form("01A")) / "Cot.dbf");
  std::ofstream(cot) << "left by an earlier run";
  for (auto* command : {in_tonghop_dieuluat, in_tonghop_chuong, in_tonghop_nhom}) {
    ui.clear_events();
    ui.cancel_progress("", 2048);
    command(ctx, ui);
    ASSERT_FALSE(ui.progress().empty());
    EXPECT_EQ(ui.progress().back().kind, "cancel");
    EXPECT_TRUE(ui.events().empty());
    std::ifstream in(cot);
    EXPECT_EQ(std::string(std::istreambuf_iterator<char>(in), {}), "left by an earlier run");
  }
  // Not cancelled, the same total replaces that table and then erases it.
  expect_a3(ui);
  in_tonghop_dieuluat(ctx, ui);
  EXPECT_FALSE(std::filesystem::exists(cot));
}

TEST_F(ArticleTotals, EmptyDataFileStillOpensTheDialogOnAnEmptyTable) {
  choose_form("07");
  write_data("07", {}, 19);
  auto shown = expect_a3(ui);
  in_tonghop_dieuluat(ctx, ui);
  ASSERT_TRUE(shown->opened);
  EXPECT_TRUE(shown->rows.empty());
  EXPECT_EQ(ctx.csodv, "0 ĐV huyện.");
}

TEST_F(ArticleTotals, ResultFieldsHoldSumsBeyondTheDataFilesWidth) {
  choose_form("01A");
  // Two figures of the full N(6,0) width add up to seven digits.
  write_data("01A", {record("01", "93", 999999, 999999), record("02", "93", 999999, 1)});
  auto shown = expect_a3(ui);
  in_tonghop_dieuluat(ctx, ui);
  EXPECT_THAT(shown->column("c1"), ElementsAre("1999998"));
  EXPECT_THAT(shown->column("c2"), ElementsAre("1000000"));
}

TEST_F(ArticleTotals, FiguresOfAnotherWriterAddUpAlike) {
  choose_form("01A");
  // A writer that gives the figures decimals, or leaves a field blank.
  auto fields = testing::data_fields(34);
  fields[2] = {"c1", 'N', 9, 2};
  testing::write_table(host(data_file("01A")), fields,
                       {record("01", "93", 2, 5), record("02", "93", 3, 0)});
  auto t = dbf::Table::open(host(data_file("01A")));
  t->set_value(2, 3, dbf::Value{});  // c2 of the second record left blank
  t->close();
  auto shown = expect_a3(ui);
  in_tonghop_dieuluat(ctx, ui);
  EXPECT_THAT(shown->column("c1"), ElementsAre("5"));
  EXPECT_THAT(shown->column("c2"), ElementsAre("5"));
}

TEST_F(ArticleTotals, FiguresOutOfFileOrderAddUpAsTheTableReadsThem) {
  choose_form("01A");
  // c3 stored before c2, so the figures are not one run of fields (the
  // records' third figure goes to c3); a negative figure counts as itself.
  auto fields = testing::data_fields(34);
  std::swap(fields[3], fields[4]);
  testing::write_table(host(data_file("01A")), fields,
                       {record("01", "93", 5, 7), record("02", "93", 1, -3)});
  auto shown = expect_a3(ui);
  in_tonghop_dieuluat(ctx, ui);
  EXPECT_THAT(shown->column("c1"), ElementsAre("6"));
  EXPECT_THAT(shown->column("c2"), ElementsAre("0"));
  EXPECT_THAT(shown->column("c3"), ElementsAre("4"));
}

// A figure that holds no number would make every total through it wrong:
// each kind of total stops at it with a message that names the record and
// the field, and nothing is written. A blank figure is 0.
TEST_F(ArticleTotals, AFigureThatHoldsNoNumberStopsEveryTotal) {
  choose_form("01A");
  const files::LogicalPath cot("C:\\huyen\\B01A_09\\Data\\Cot.dbf");
  // The data file of two records with c2 of record 2 replaced by bytes.
  const auto write_with_c2 = [&](const std::string& bytes) {
    write_data("01A", {record("01", "93", 5, 7), record("02", "93", 1, 3)});
    const auto record_length = dbf::Table::open(host(data_file("01A")))->record_length();
    std::fstream f(host(data_file("01A")), std::ios::in | std::ios::out | std::ios::binary);
    // Header: 37 fields; in the record: the flag, dv C(2), dl C(4), c1 N(6).
    f.seekp(32 * (37 + 1) + 1 + record_length + 1 + 2 + 4 + 6);
    f.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
  };
  for (const std::string& bytes :
       std::vector<std::string>{"******", "ab#$%!", "   nan", "   inf", std::string(6, '\0'),
                                "   1,5", "   1.5", "  1e3 ", "   -  "}) {
    for (const auto total : {in_tonghop_dieuluat, in_tonghop_chuong, in_tonghop_nhom}) {
      write_with_c2(bytes);
      std::filesystem::remove(host(cot));
      ui.clear_events();
      total(ctx, ui);
      EXPECT_EQ(ui.stops(),
                (std::vector<std::string>{"Không tổng hợp được: bản ghi 2 của tệp "
                                          "C:\\huyen\\B01A_09\\Data\\H01A0609.F05, trường c2 "
                                          "không chứa số nguyên!"}))
          << "\"" << bytes << "\"";
      EXPECT_FALSE(std::filesystem::exists(host(cot))) << "\"" << bytes << "\"";
    }
  }
  write_with_c2("      ");
  ui.clear_events();
  auto shown = expect_a3(ui);
  in_tonghop_dieuluat(ctx, ui);
  EXPECT_TRUE(ui.stops().empty());
  EXPECT_THAT(shown->column("c2"), ElementsAre("7"));
}

}  // namespace
}  // namespace th::output
