// Finding layouts, their page set-up and the filling of their placeholders.
#include <gtest/gtest.h>

#include "platform/report/layout_page.h"
#include "platform/report/layout_template.h"
#include "platform/report/renderer.h"
#include "report_test_support.h"

namespace th::report {
namespace {

namespace fs = std::filesystem;
using test::number;
using test::text;
using test::write_text;

// Gives each test an empty directory of its own, in which layouts and partials are written and
// looked up.
class LayoutTest : public ::testing::Test {
 protected:
  void SetUp() override {
    dir_ = fs::temp_directory_path() /
           ("report_layout_" + std::to_string(::getpid()) + "_" +
            std::string(::testing::UnitTest::GetInstance()->current_test_info()->name()));
    // Clears what an earlier run with the same process id may have left, since a stray layout
    // would change what the lookups find.
    fs::remove_all(dir_);
    fs::create_directories(dir_);
  }
  void TearDown() override { fs::remove_all(dir_); }

  // Writes the text as Mau.html and returns a job pointing to it. Tests that hand their template
  // straight to fill_layout pass an empty text here and use the job for its data and its
  // directory.
  ReportJob job_of(const std::string& html) {
    write_text(dir_ / "Mau.html", html);
    ReportJob job;
    job.layout_file = dir_ / "Mau.html";
    job.layout_name = "Mau";
    return job;
  }

  fs::path dir_;
};

TEST_F(LayoutTest, FindLayoutMatchesTheNameWithoutRegardToCase) {
  write_text(dir_ / "B7_ch_nh_TongDV.html", "x");
  write_text(dir_ / "B7_ch_nh_TongDV.txt", "x");
  // The answer carries the spelling of the file on disk, not that of the name asked for, and the
  // .txt file of the same name is not taken.
  EXPECT_EQ(find_layout(dir_, "b7_CH_nh_tongdv"), dir_ / "B7_ch_nh_TongDV.html");
  EXPECT_EQ(find_layout(dir_, "B7_DL"), std::nullopt);
  // This path leads back to the file that does exist, so nullopt shows that a name with directory
  // parts is refused, not merely that nothing was found.
  EXPECT_EQ(find_layout(dir_, "../" + dir_.filename().string() + "/B7_ch_nh_TongDV"), std::nullopt);
  EXPECT_EQ(find_layout(dir_ / "missing", "B7_ch_nh_TongDV"), std::nullopt);
}

struct PageCase {
  std::string meta;
  QPageSize::PageSizeId size;
  QPageLayout::Orientation orientation;
};

class PageMetaTest : public ::testing::TestWithParam<PageCase> {};

TEST_P(PageMetaTest, GivesTheSizeAndOrientationAsked) {
  auto page = layout_page("<html><head>" + GetParam().meta + "</head><body></body></html>");
  ASSERT_TRUE(page.ok()) << page.error();
  EXPECT_EQ(page->layout.pageSize().id(), GetParam().size);
  EXPECT_EQ(page->layout.orientation(), GetParam().orientation);
}

// Without a meta the page is A4 portrait, and either half may be given alone: "landscape" keeps
// A4. Upper-case names, single quotes and attributes in the other order are read alike.
INSTANTIATE_TEST_SUITE_P(Metas, PageMetaTest,
                         ::testing::Values(PageCase{"", QPageSize::A4, QPageLayout::Portrait},
                                           PageCase{R"(<meta name="page" content="A3 landscape">)",
                                                    QPageSize::A3, QPageLayout::Landscape},
                                           PageCase{R"(<META CONTENT='a4' NAME='Page'>)",
                                                    QPageSize::A4, QPageLayout::Portrait},
                                           PageCase{R"(<meta name="page" content="landscape">)",
                                                    QPageSize::A4, QPageLayout::Landscape}));

TEST(PageMeta, MarginsAndPageNumberFormatAreTaken) {
  auto page = layout_page(
      R"(<meta name="margins" content="5 6 7 8"><meta name="page-number" content="{page} / {pages}">)");
  ASSERT_TRUE(page.ok()) << page.error();
  // The meta lists the margins as top, right, bottom, left, while QMarginsF takes left, top,
  // right, bottom. So "5 6 7 8" becomes 8, 5, 6, 7.
  EXPECT_EQ(page->layout.margins(), QMarginsF(8, 5, 6, 7));
  EXPECT_EQ(page_number_text(page->page_number, 2, 9), "2 / 9");
  // A layout without the meta gets the default format, "Trang {page}/{pages}" in effect.
  EXPECT_EQ(page_number_text(layout_page("")->page_number, 1, 3), "Trang 1/3");
}

TEST_F(LayoutTest, UnknownPageMetaAndUnreadableFileAreErrorsNamingTheFile) {
  ReportJob job = job_of(R"(<meta name="page" content="A3 sideways">)");
  auto bad = page_layout(job);
  ASSERT_FALSE(bad.ok());
  EXPECT_NE(bad.error().find("Mau.html"), std::string::npos) << bad.error();
  EXPECT_NE(bad.error().find("A3 sideways"), std::string::npos) << bad.error();

  // A file that does not exist must come back as an error with its name in it, just as a bad meta
  // does.
  job.layout_file = dir_ / "Khong_co.html";
  auto missing = page_layout(job);
  ASSERT_FALSE(missing.ok());
  EXPECT_NE(missing.error().find("Khong_co.html"), std::string::npos) << missing.error();
}

TEST_F(LayoutTest, FillGivesValuesRowsCellsTotalsAndColumns) {
  ReportJob job = job_of("");
  job.values = {
      {"tendv", "Huyện <Đông Anh>"}, {"thang", "6"}, {"tu_ngay", ""}, {"den_ngay", "30/6"}};
  job.columns = {"DL", "TEN_DL", "C1"};
  job.rows = {{text("93"), text("Giết người"), number(" 3")},
              {text("96a"), text("Trộm"), number("4")}};
  // Names match without regard to case, so {{dl}} reads column DL. Values are escaped for HTML,
  // and figures keep their leading blanks in a cell, yet 3 and 4 still total 7. Text columns give
  // an empty total. An empty value makes its section vanish, which is why only the "to" part of
  // the period is left.
  auto out = fill_layout(
      "{{tendv}} {{thang}}|{{#rows}}{{dl}}:{{ten_dl}}:{{c1}};{{/rows}}|"
      "{{#rows}}{{#cells}}[{{text}}{{#number}}#{{/number}}]{{/cells}}{{/rows}}|"
      "{{totals.c1}}{{totals.dl}}|{{#totals}}{{#cells}}<{{text}}>{{/cells}}{{/totals}}|"
      "{{#columns}}{{name}},{{/columns}}|{{row_count}}|"
      "{{#tu_ngay}}from {{tu_ngay}}{{/tu_ngay}}{{#den_ngay}}to "
      "{{den_ngay}}{{/den_ngay}}{{tu_ngay}}",
      job);
  ASSERT_TRUE(out.ok()) << out.error();
  EXPECT_EQ(*out,
            "Huyện &lt;Đông Anh&gt; 6|93:Giết người: 3;96a:Trộm:4;|"
            "[93][Giết người][ 3#][96a][Trộm][4#]|"
            "7|<><><7>|"
            "DL,TEN_DL,C1,|2|to 30/6");
}

TEST_F(LayoutTest, FigureColumnsAreCaptionedByNumberAndRowsAndTotalsCarryTheirCells) {
  ReportJob job = job_of("");
  // Only c followed by digits is a figure column: not "C", "CA" nor "cot1".
  job.columns = {"DV", "C2", "C", "CA", "cot1", "c03", "C10"};
  // The second row has six cells for seven columns. The totals still line up by column: 1 + 4 = 5
  // for C2, 2 + 5 = 7 for c03, and 3 from the first row alone for C10. The caption drops the
  // leading zero of c03.
  job.rows = {{text("05"), number("1"), text("x"), text("y"), text("z"), number("2"), number("3")},
              {text("06"), number("4"), text("x"), text("y"), text("z"), number("5")}};
  auto out = fill_layout(
      "{{#figure_columns}}{{name}}={{caption}},{{/figure_columns}}|"
      "{{#rows}}{{#figures}}[{{text}}]{{/figures}};{{/rows}}|"
      "{{#totals.figures}}<{{text}}>{{/totals.figures}}",
      job);
  ASSERT_TRUE(out.ok()) << out.error();
  // The second row lacks its last cell: it has fewer figures, not another column's.
  EXPECT_EQ(*out, "C2=Cột 2,c03=Cột 3,C10=Cột 10,|[1][2][3];[4][5];|<5><7><3>");
}

TEST_F(LayoutTest, TheLayoutsMetasAreValuesForItsPartials) {
  write_text(dir_ / "_bang.html",
             "{{#figure_columns}}<th width=\"{{meta.figure-width}}\">"
             "{{/figure_columns}}{{meta.khong-co}}");
  ReportJob job = job_of("");
  job.columns = {"c1", "c2"};
  // The metas come from the template text given here, since Mau.html is empty. Figure-Width is
  // reached as meta.figure-width, the partial is filled once for each of the two figure columns,
  // and a meta that is not there gives nothing.
  auto out = fill_layout(
      "<meta name=\"Figure-Width\" content=\"2.44%\"><meta name=\"page\" content=\"A3\">"
      "{{meta.page}}|{{> _bang}}",
      job);
  ASSERT_TRUE(out.ok()) << out.error();
  EXPECT_EQ(*out,
            "<meta name=\"Figure-Width\" content=\"2.44%\"><meta name=\"page\" content=\"A3\">"
            "A3|<th width=\"2.44%\"><th width=\"2.44%\">");
}

TEST_F(LayoutTest, PartialsComeFromTheLayoutDirectoryOnly) {
  write_text(dir_ / "Phan_Dau.html", "[{{tendv}}]");
  fs::create_directories(dir_ / "sub");
  // This file lies outside the test's own directory, so TearDown does not remove it. The test does
  // so itself right after filling, before an assertion can end it early.
  write_text(dir_.parent_path() / "report_outside.html", "outside");
  ReportJob job = job_of("");
  job.values = {{"tendv", "Đông Anh"}};
  // Only the first partial is filled in, found although its case differs. The path out of the
  // directory and the unknown name both give empty text and no error, leaving just the full stop.
  auto out = fill_layout("{{> phan_dau}}{{> ../report_outside}}{{> khong_co}}.", job);
  fs::remove(dir_.parent_path() / "report_outside.html");
  ASSERT_TRUE(out.ok()) << out.error();
  EXPECT_EQ(*out, "[Đông Anh].");
}

// A section left open must fail the whole filling, so the caller gets an error and not half a
// page.
TEST_F(LayoutTest, BrokenTemplateIsAnError) {
  auto out = fill_layout("{{#rows}} never closed", job_of(""));
  EXPECT_FALSE(out.ok());
}

}  // namespace
}  // namespace th::report
