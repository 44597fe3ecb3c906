// Rendering layouts to PDF, read back with poppler's pdftotext and pdfinfo.
#include "platform/report/renderer.h"

#include <gtest/gtest.h>

#include <map>

#include "report_test_support.h"

namespace th::report {
namespace {

namespace fs = std::filesystem;
using test::number;
using test::pdf_text;
using test::text;

// Renders small layouts written by the tests themselves and checks the resulting PDF through
// poppler: page breaks, paper size, document properties and failure on a missing layout. This
// template is the common starting point; listing() fills its page_meta mark, writes it to the
// test's directory and returns a job that points to it. Tests needing other markup overwrite that
// file afterwards and keep the job. The file name for a print is checked apart, with no rendering.
constexpr const char* kListing = R"(<html><head>{{page_meta}}</head><body>
<p>{{tendv}}</p>
<table border="1" cellspacing="0" width="100%">
<thead><tr><th>Điều luật</th><th>Tên điều luật</th><th>Cột 1</th></tr></thead>
{{#rows}}<tr><td>{{dl}}</td><td>{{ten_dl}}</td><td align="right">{{c1}}</td></tr>{{/rows}}
<tr><td colspan="2">Tổng cộng</td><td align="right">{{totals.c1}}</td></tr>
</table></body></html>)";

// Gives each test a directory of its own, named after the process and the test, for the layout and
// the PDF. Without poppler SetUp skips before dir_ is set, and TearDown then has an empty path.
class RendererTest : public ::testing::Test {
 protected:
  void SetUp() override {
    if (!test::have_poppler()) GTEST_SKIP() << "pdftotext/pdfinfo (poppler-utils) not installed";
    test::ensure_gui_application();
    dir_ = fs::temp_directory_path() /
           ("report_render_" + std::to_string(::getpid()) + "_" +
            std::string(::testing::UnitTest::GetInstance()->current_test_info()->name()));
    // A directory left by an earlier run under the same process number would otherwise hand its
    // files to this test.
    fs::remove_all(dir_);
    fs::create_directories(dir_);
  }
  void TearDown() override { fs::remove_all(dir_); }

  // Writes the template as Mau.html and gives a job of the stated number of rows. The 13 is the
  // length of the page_meta mark, which is replaced here and never reaches the renderer. Each call
  // overwrites the file, so markup of a test's own must be written after it.
  ReportJob listing(const std::string& page_meta, int rows) {
    std::string html = kListing;
    html.replace(html.find("{{page_meta}}"), 13, page_meta);
    test::write_text(dir_ / "Mau.html", html);
    ReportJob job;
    job.layout_file = dir_ / "Mau.html";
    job.layout_name = "Mau";
    // The angle brackets must come out as text; taken for a tag, the word between them would
    // vanish from the page.
    job.values["tendv"] = "Huyện Đông Anh (05) <thử>";
    // Capitals here against small letters in the template: names of columns must match whatever
    // their case.
    job.columns = {"DL", "TEN_DL", "C1"};
    for (int i = 1; i <= rows; ++i) {
      job.rows.push_back(
          {text(std::to_string(i)), text("Tội giết người thứ " + std::to_string(i)), number("2")});
    }
    return job;
  }

  fs::path pdf() const { return dir_ / "out.pdf"; }
  fs::path dir_;
};

TEST_F(RendererTest, LongTableRepeatsItsHeaderRowAndNumbersEveryPage) {
  // 150 rows need several A4 pages. Each row carries 2, so the total expected on the last page is
  // 300.
  const ReportJob job = listing("", 150);
  ASSERT_TRUE(render_pdf(job, pdf()).ok());
  const int pages = test::pdf_pages(pdf());
  ASSERT_GE(pages, 3);
  for (int p = 1; p <= pages; ++p) {
    const std::string page = pdf_text(pdf(), p);
    EXPECT_NE(page.find("Tên điều luật"), std::string::npos) << "page " << p;
    EXPECT_NE(page.find("Trang " + std::to_string(p) + "/" + std::to_string(pages)),
              std::string::npos)
        << "page " << p;
  }
  const std::string all = pdf_text(pdf());
  EXPECT_NE(all.find("Huyện Đông Anh (05) <thử>"), std::string::npos);
  EXPECT_NE(all.find("Tội giết người thứ 150"), std::string::npos);
  EXPECT_NE(pdf_text(pdf(), pages).find("300"), std::string::npos);  // 150 times 2
  // With no page meta in the layout, A4 is what comes out.
  EXPECT_NE(test::pdf_info(pdf()).find("(A4)"), std::string::npos);
}

TEST_F(RendererTest, PageMetaGivesAnA3LandscapePage) {
  const ReportJob job = listing(R"(<meta name="page" content="A3 landscape">)", 1);
  // The paper is checked twice, in the layout worked out from the meta and in the finished file,
  // so a size that is read but not applied shows up.
  auto layout = page_layout(job);
  ASSERT_TRUE(layout.ok()) << layout.error();
  EXPECT_EQ(layout->pageSize().id(), QPageSize::A3);
  ASSERT_TRUE(render_pdf(job, pdf()).ok());
  const std::string info = test::pdf_info(pdf());
  EXPECT_NE(info.find("1191 x 842 pts (A3)"), std::string::npos) << info;
  EXPECT_EQ(test::pdf_pages(pdf()), 1);
}

// With no rows the rows section prints nothing, but the totals row, which stands outside it, is
// still there.
TEST_F(RendererTest, EmptyTableGivesOnePageWithItsHeader) {
  const ReportJob job = listing("", 0);
  ASSERT_TRUE(render_pdf(job, pdf()).ok());
  EXPECT_EQ(test::pdf_pages(pdf()), 1);
  EXPECT_NE(pdf_text(pdf()).find("Tổng cộng"), std::string::npos);
}

// Whatever the number of rows, the totals row is never left behind on the
// page before the signature block, and it has the header row over it there.
TEST_F(RendererTest, TheTotalsRowStaysOnThePageOfTheSignature) {
  std::string html = kListing;
  // Adds a signature table after the listing, marked by the anchor chu_ky. The 15 characters
  // replaced are the closing table and body tags, which the new text puts back.
  html.replace(html.find("</table></body>"), 15,
               R"(</table><table width="100%"><tr><td><a name="chu_ky"></a>Người lập biểu)"
               R"(<br><br><br><br><br>Nguyễn Văn An</td></tr></table></body>)");
  html.replace(html.find("{{page_meta}}"), 13, R"(<meta name="page" content="A5">)");
  // Counts the runs whose last data row is not on the last page. Were it to stay 0, the sweep
  // would have missed the very case it is there for.
  int moved = 0;
  // Going up a row at a time on small A5 pages moves the end of the table past the foot of a page,
  // so the totals row is tried at many positions.
  for (int rows = 20; rows <= 60; ++rows) {
    ReportJob job = listing("", rows);
    // Must follow listing(), which has just written the plain template to the same file.
    test::write_text(job.layout_file, html);
    ASSERT_TRUE(render_pdf(job, pdf()).ok());
    const int pages = test::pdf_pages(pdf());
    const std::string last = pdf_text(pdf(), pages);
    EXPECT_NE(last.find("Nguyễn Văn An"), std::string::npos) << rows << " rows";
    EXPECT_NE(last.find("Tổng cộng"), std::string::npos) << rows << " rows";
    EXPECT_NE(last.find("Tên điều luật"), std::string::npos) << rows << " rows";
    // The last data row shares the page only when all three fit there anyway.
    if (last.find("thứ " + std::to_string(rows) + " ") == std::string::npos) ++moved;
  }
  EXPECT_GT(moved, 0) << "some of the row counts put the totals row on a page of its own";
}

// A page break falls between rows: every cell of a row, each line of a cell
// of several lines among them, is printed on one page, whatever the number of
// rows before it, and the signature takes the last row with it.
TEST_F(RendererTest, APageBreakNeverCutsARow) {
  // Each row has marks a, b, c and d: one for each outer cell, and b and c on the first and third
  // lines of the middle cell. A break inside that cell would put b and c on different pages.
  const std::string html = R"(<html><head><meta name="page" content="A5"></head><body>
<table border="1" cellspacing="0" cellpadding="1" width="100%">
<thead><tr><th width="10%">STT</th><th width="60%">Chỉ tiêu</th><th width="30%">Số vụ</th></tr></thead>
{{#rows}}<tr><td align="center">a{{dl}}</td><td>b{{dl}} đầu<br>giữa<br>c{{dl}} cuối</td>)"
                           R"(<td align="right">d{{dl}}</td></tr>{{/rows}}
</table><table width="100%"><tr><td><a name="chu_ky"></a>Người lập biểu<br><br><br>)"
                           R"(Nguyễn Văn An</td></tr></table></body></html>)";
  // Nine tables, of 10, 13 and so on to 34 rows, let the breaks fall at different places among
  // rows three lines high.
  for (int rows = 10; rows <= 34; rows += 3) {
    ReportJob job = listing("", rows);
    test::write_text(job.layout_file, html);
    for (int i = 0; i < rows; ++i)
      job.rows[static_cast<std::size_t>(i)][0] = text("x" + std::to_string(i + 1) + "y");
    ASSERT_TRUE(render_pdf(job, pdf()).ok());
    const int pages = test::pdf_pages(pdf());
    // One element more than there are pages, so the index is the page number; element 0 stays
    // empty.
    std::vector<std::string> page(static_cast<std::size_t>(pages) + 1);
    for (int p = 1; p <= pages; ++p) page[static_cast<std::size_t>(p)] = pdf_text(pdf(), p);
    for (int i = 1; i <= rows; ++i) {
      // The closing y keeps numbers apart: x1y is not found within x10y, as a bare x1 would be.
      const std::string key = "x" + std::to_string(i) + "y";
      // 0 stands for no page yet. The first mark found sets the page, and the other three must
      // agree with it.
      int first = 0;
      for (const char* mark : {"a", "b", "c", "d"}) {
        int at = 0;
        for (int p = 1; p <= pages; ++p)
          if (page[static_cast<std::size_t>(p)].find(mark + key) != std::string::npos) at = p;
        ASSERT_NE(at, 0) << mark << key << " of " << rows << " rows";
        if (!first) first = at;
        EXPECT_EQ(at, first) << mark << key << " of " << rows << " rows";
      }
    }
    // The last page must hold the signature and the first cell of the last row; the loop above has
    // already tied that row's other cells to the same page.
    const std::string& last = page[static_cast<std::size_t>(pages)];
    EXPECT_NE(last.find("Nguyễn Văn An"), std::string::npos) << rows << " rows";
    EXPECT_NE(last.find("ax" + std::to_string(rows) + "y"), std::string::npos) << rows << " rows";
  }
}

// The PDF names the report and the office: the layout's title, else the
// heading, and the agency, else the office's display name.
TEST_F(RendererTest, ThePdfIsTitledAfterTheReportAndAuthoredByTheOffice) {
  struct Case {
    std::string meta;
    std::map<std::string, std::string> values;
    std::string title, author;
  };
  // The first case sets both the preferred and the fallback values, so it shows which one wins.
  // The second leaves out the title meta and ctencq, so tenbieuin and tendv must take their
  // places.
  const std::vector<Case> cases = {
      {R"(<meta name="title" content="BIỂU TỔNG HỢP CHUNG">)",
       {{"tenbieuin", "Biểu 1C"}, {"ctencq", "Korvanta huyện Sơn Lâm"}, {"tendv", "Sơn Lâm (05)"}},
       "BIỂU TỔNG HỢP CHUNG",
       "Korvanta huyện Sơn Lâm"},
      {"",
       {{"tenbieuin", "Biểu 01A: In tổng hợp theo điều luật"}, {"tendv", "Sơn Lâm (05)"}},
       "Biểu 01A: In tổng hợp theo điều luật",
       "Sơn Lâm (05)"},
  };
  for (const Case& c : cases) {
    ReportJob job = listing(c.meta, 3);
    // Replaces the tendv that listing() has set, which the second case expects as the author.
    for (const auto& [name, value] : c.values) job.values[name] = value;
    ASSERT_TRUE(render_pdf(job, pdf()).ok());
    const std::string info = test::pdf_info(pdf());
    // The spaces are pdfinfo's own column padding, and the newline makes the whole value match,
    // not just its beginning.
    EXPECT_NE(info.find("Title:           " + c.title + "\n"), std::string::npos) << info;
    EXPECT_NE(info.find("Author:          " + c.author + "\n"), std::string::npos) << info;
    EXPECT_NE(pdf_text(pdf()).find("Tội giết người thứ 3"), std::string::npos);
  }
}

TEST(PrintFileName, IsTheLayoutAndThePeriodAndStaysInItsFolder) {
  // Values are trimmed, so " 12 " gives 12, and an empty or absent one is left out along with its
  // underscore. A slash, colon or space becomes an underscore while dots stay, which turns
  // ../B1A:DL x into .._B1A_DL_x, a name with no folder in it. With nothing to go by, the name is
  // tonghop.
  const struct {
    std::string layout;
    std::map<std::string, std::string> values;
    std::string name;
  } cases[] = {
      {"B1A_DL", {{"thang", "6"}, {"dunam", "2009"}}, "B1A_DL_6_2009"},
      {"rptTBaoLoi", {{"thang", " 12 "}, {"dunam", ""}}, "rptTBaoLoi_12"},
      {"B1C_Chung", {}, "B1C_Chung"},
      {"../B1A:DL x", {}, ".._B1A_DL_x"},
      {"", {}, "tonghop"},
  };
  for (const auto& c : cases) {
    ReportJob job;
    job.layout_name = c.layout;
    job.values = c.values;
    EXPECT_EQ(print_file_name(job), c.name) << c.layout;
  }
}

TEST_F(RendererTest, MissingLayoutIsAnErrorNamingTheFileAndWritesNothing) {
  ReportJob job = listing("", 1);
  // listing() wrote Mau.html, so this name points to a file that does not exist in the directory.
  job.layout_file = dir_ / "B1A_DL.html";
  const Status s = render_pdf(job, pdf());
  ASSERT_FALSE(s.ok());
  EXPECT_NE(s.error.find("B1A_DL.html"), std::string::npos) << s.error;
  // A failed rendering must not leave an empty or partial PDF behind.
  EXPECT_FALSE(fs::exists(pdf()));
}

}  // namespace
}  // namespace th::report
