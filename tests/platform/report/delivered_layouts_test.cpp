// The layouts delivered in workspace/Reports, rendered over sample jobs and
// read back with pdftotext and pdffonts: the official frame with every heading
// value, one font family, the captions and the header row on every page, the
// totals line kept with the signature block, and page numbers.
#include <gtest/gtest.h>

#include <fstream>
#include <iterator>
#include <set>

#include "platform/report/layout_page.h"
#include "platform/report/renderer.h"
#include "report_test_support.h"

namespace th::report {
namespace {

namespace fs = std::filesystem;
using test::number;
using test::pdf_text;
using test::text;

// Renders each delivered layout over a made-up job of 90 rows and searches the text of the PDF for
// what must be printed. The kind of a layout decides which columns sample_job() fills, which paper
// and captions are expected and whether a totals line is due. The expected strings repeat values
// set in sample_job(), so the two must be changed together. The fixture skips where the poppler
// tools are absent, and otherwise gives each case its own output file.
enum class Kind { Article, ChapterOrGroup, Lines, ErrorListing };

// One delivered layout and what its table holds. The name serves to find the layout file, to name
// the PDF and as the suffix of the test's name, so it must keep to letters, digits and
// underscores.
struct LayoutCase {
  std::string name;
  Kind kind;
  int figures;  // c1..cN
};

const fs::path kReports = fs::path(TH_SOURCE_DIR) / "workspace" / "Reports";

// Builds a job whose printed text can be predicted. Cells are pushed in the order of job.columns,
// so a column added for a kind needs its cell at the same place in the rows below.
ReportJob sample_job(const LayoutCase& c, int rows) {
  ReportJob job;
  job.layout_name = c.name;
  // The fallback path merely keeps the job well formed; the test asserts beforehand that the
  // layout is found.
  job.layout_file = find_layout(kReports, c.name).value_or(kReports / (c.name + ".html"));
  job.values = {{"ctencq", "VIỆN KIỂM SÁT NHÂN DÂN TỈNH HÀ TÂY"},
                {"tendv", "Viện kiểm sát huyện Đông Anh (05)"},
                {"tenbieuin", "Biểu 01A: In tổng hợp theo điều luật"},
                {"sobieu", "01A"},
                {"form_box", "01A"},
                {"thang", "6"},
                {"dunam", "2009"},
                {"tu_ngay", "01/06/2009"},
                {"den_ngay", "30/06/2009"},
                {"csodv", "12 ĐV huyện."},
                {"ctbao", " Cấp Huyện"},
                {"ctk_theo", "Thống kê theo nhóm điều luật"},
                {"ctenc0", "Tên nhóm"},
                {"chitieu1", "Đơn vị"},
                {"chitieu2", "Điều luật"},
                {"chitieu3", "Lỗi"},
                {"cdiadanh", "Đông Anh"},
                {"ngay", "30"},
                {"thang_ky", "6"},
                {"nam_ky", "2009"},
                {"cblapbieu", "Nguyễn Thị Hằng"},
                {"cchucdanh", "VIỆN TRƯỞNG"},
                {"tenvientruong", "Trần Văn Đức"}};
  // An error listing has three text columns and no figures, so it returns before c1..cN are added.
  // With 90 rows the messages are numbered 0 to 89, and the test looks for 89 as proof that the
  // last row was printed.
  if (c.kind == Kind::ErrorListing) {
    job.columns = {"cot1", "cot2", "cot3"};
    for (int r = 0; r < rows; ++r) {
      job.rows.push_back({text("05"), text(std::to_string(90 + r)),
                          text("Thẩm quyền điều luật " + std::to_string(r))});
    }
    return job;
  }
  job.columns = c.kind == Kind::Article ? std::vector<std::string>{"DV", "dl", "ten_dl", "TT"}
                : c.kind == Kind::Lines ? std::vector<std::string>{"DV", "STTDong", "ten", "TT"}
                                        : std::vector<std::string>{"Ma", "ten"};
  // The figure columns follow the descriptive ones, so B7_DL with 19 figures has 4 + 19 = 23
  // columns.
  for (int f = 1; f <= c.figures; ++f) job.columns.push_back("c" + std::to_string(f));
  for (int r = 0; r < rows; ++r) {
    std::vector<Cell> row;
    if (c.kind == Kind::Article) {
      row = {text("05"), text(std::to_string(93 + r)), text("Tội giết người " + std::to_string(r)),
             text(std::to_string(r + 1))};
    } else if (c.kind == Kind::Lines) {
      row = {text("05"), text(std::to_string(10 + r)), text("Số vụ án dòng " + std::to_string(r)),
             text(std::to_string(r + 1))};
    } else {
      // The code cell is blank and the number stands in the name, counted from 1. The last of 90
      // rows therefore reads 90, where the other kinds end at 89.
      row = {text("     "), text(std::to_string(r + 1) + ". Nhóm tội xâm phạm sở hữu")};
    }
    // Column cN holds N in every row, so its total is N times the rows.
    for (int f = 1; f <= c.figures; ++f) row.push_back(number(std::to_string(f)));
    job.rows.push_back(row);
  }
  return job;
}

class DeliveredLayoutTest : public ::testing::TestWithParam<LayoutCase> {
 protected:
  // A skip returns from here before pdf_ is set and the test body is not run. The application
  // object has to exist before anything is rendered.
  void SetUp() override {
    if (!test::have_poppler()) GTEST_SKIP() << "pdftotext/pdfinfo (poppler-utils) not installed";
    test::ensure_gui_application();
    // The process number and the layout name keep cases apart when several test processes run at
    // once.
    pdf_ = fs::temp_directory_path() /
           ("delivered_" + std::to_string(::getpid()) + "_" + GetParam().name + ".pdf");
  }
  // Also runs after a skip, when pdf_ is still empty and there is nothing to remove.
  void TearDown() override { fs::remove(pdf_); }
  fs::path pdf_;
};

TEST_P(DeliveredLayoutTest, PrintsHeadingTableTotalsPageNumbersAndSignature) {
  const LayoutCase& c = GetParam();
  ASSERT_TRUE(find_layout(kReports, c.name).has_value()) << c.name;
  // Enough rows to run over one page on A3 as well as on A4, which the checks of repeated headers
  // and of the last page depend on.
  const int rows = 90;
  const ReportJob job = sample_job(c, rows);
  const Status s = render_pdf(job, pdf_);
  ASSERT_TRUE(s.ok()) << s.error;

  const std::string info = test::pdf_info(pdf_);
  // Listings and indicator lines are A4 upright; the wide tables of articles, chapters and groups
  // are A3 on its side, hence 1191 points across and 842 down.
  const bool a4 = c.kind == Kind::ErrorListing || c.kind == Kind::Lines;
  EXPECT_NE(info.find(a4 ? "595 x 842 pts (A4)" : "1191 x 842 pts (A3)"), std::string::npos)
      << info;
  const int pages = test::pdf_pages(pdf_);
  ASSERT_GE(pages, 2) << "a long table should run over pages";

  const std::string all = pdf_text(pdf_);
  // The official frame: the office and the state heading, the form code in its
  // box, the title line (the layout's own, else tenbieuin), the period as the
  // period it is, the level, and the signature block.
  std::ifstream file(job.layout_file, std::ios::binary);
  const auto metas = layout_metas(
      std::string(std::istreambuf_iterator<char>(file), std::istreambuf_iterator<char>()));
  // Gives what the layout declares for itself, else the value the job supplies. The result is a
  // copy, so a fallback made from a literal may be passed in.
  const auto meta = [&](const char* name, const std::string& otherwise) {
    const auto it = metas.find(name);
    return it == metas.end() ? otherwise : it->second;
  };
  // Both fallbacks equal values in sample_job(), tenbieuin and the form number; a change there
  // must be made here too.
  const std::string title = meta("title", "Biểu 01A: In tổng hợp theo điều luật");
  const std::string form_code = "Biểu số " + meta("form-code", "01A");
  // The list holds C strings, which is why the two computed texts go in through c_str(); both
  // outlive the loop.
  for (const std::string expected :
       {"VIỆN KIỂM SÁT NHÂN DÂN TỈNH HÀ TÂY", "Viện kiểm sát huyện Đông Anh (05)",
        "CỘNG HÒA XÃ HỘI CHỦ NGHĨA VIỆT NAM", "Độc lập - Tự do - Hạnh phúc", form_code.c_str(),
        title.c_str(), "Kỳ thống kê: 6 tháng / năm 2009",
        "(từ ngày 01/06/2009 đến ngày 30/06/2009)", "Cấp Huyện – Số liệu: 12 ĐV huyện.",
        "Người lập biểu", "Nguyễn Thị Hằng", "VIỆN TRƯỞNG", "Trần Văn Đức",
        "Đông Anh, ngày 30 tháng 6 năm 2009"}) {
    EXPECT_NE(all.find(expected), std::string::npos) << expected;
  }
  // The search minds case: the date over the signature has "tháng 6 năm 2009" with a small t and
  // does not match, while a period printed as a month would.
  EXPECT_EQ(all.find("Tháng 6 năm 2009"), std::string::npos) << "read as June";
  const std::set<std::string> families = test::pdf_font_families(pdf_);
  EXPECT_EQ(families.size(), 1u) << "one font family: " << ::testing::PrintToString(families);

  std::vector<std::string> captions;
  // Captions are what the header row must show, and the last figure column among them shows that
  // the table was not cut short on the right. The row searched for in each branch is the last one
  // of the job.
  switch (c.kind) {
    case Kind::ErrorListing:
      captions = {"Đơn vị", "Điều luật", "Lỗi"};
      EXPECT_NE(all.find("Thẩm quyền điều luật 89"), std::string::npos);
      break;
    case Kind::Article:
      captions = {"Tên điều luật", "Cột 1", "Cột " + std::to_string(c.figures)};
      EXPECT_NE(all.find("Tội giết người 89"), std::string::npos);
      break;
    case Kind::Lines:
      captions = {"STT", "Chỉ tiêu", "Cột 1", "Cột " + std::to_string(c.figures)};
      EXPECT_NE(all.find("Số vụ án dòng 89"), std::string::npos);
      break;
    case Kind::ChapterOrGroup:
      captions = {"Tên nhóm", "Cột 1", "Cột " + std::to_string(c.figures)};
      EXPECT_NE(all.find("Thống kê theo nhóm điều luật"), std::string::npos);
      EXPECT_NE(all.find("90. Nhóm tội xâm phạm sở hữu"), std::string::npos);
      break;
  }
  // Every page that holds rows of the table shows its header row.
  const std::string row_text = c.kind == Kind::ErrorListing ? "Thẩm quyền điều luật"
                               : c.kind == Kind::Article    ? "Tội giết người"
                               : c.kind == Kind::Lines      ? "Số vụ án dòng"
                                                            : "Nhóm tội xâm phạm";
  // Pages without row text are passed over, so the header and page number are demanded just where
  // the table runs. The row texts carry no number and so match any row of their kind.
  for (int p = 1; p <= pages; ++p) {
    const std::string page = pdf_text(pdf_, p);
    if (page.find(row_text) == std::string::npos) continue;
    for (const std::string& caption : captions)
      EXPECT_NE(page.find(caption), std::string::npos) << caption << ", page " << p;
    EXPECT_NE(page.find("Trang " + std::to_string(p) + "/" + std::to_string(pages)),
              std::string::npos)
        << "page " << p;
  }
  // The last page must hold both a table row and the signature block.
  const std::string last = pdf_text(pdf_, pages);
  EXPECT_NE(last.find(row_text), std::string::npos) << "the signature is never alone on its page";
  EXPECT_NE(last.find("Người lập biểu"), std::string::npos);
  // Rows that are articles, chapters or groups are summed; the lines of 01C
  // are different indicators, and an error listing has nothing to add up.
  if (c.kind == Kind::Lines) {
    EXPECT_EQ(all.find("Tổng cộng"), std::string::npos);
  }
  // Column cN adds up to N times 90, so the last column gives 34 * 90 = 3060 for B1A_DL and 19 *
  // 90 = 1710 for B7_DL. Both the caption and the sum must be on the last page, beside the
  // signature.
  if (c.kind == Kind::Article || c.kind == Kind::ChapterOrGroup) {
    EXPECT_NE(last.find("Tổng cộng"), std::string::npos);
    EXPECT_NE(last.find(std::to_string(c.figures * rows)), std::string::npos)
        << "total of the last column";
  }
}

// The number is the count of figure columns in the layout; it sets the last caption and the total
// looked for. The closing lambda names each test after its layout instead of an index.
INSTANTIATE_TEST_SUITE_P(Layouts, DeliveredLayoutTest,
                         ::testing::Values(LayoutCase{"B1A_DL", Kind::Article, 34},
                                           LayoutCase{"B1B_DL", Kind::Article, 34},
                                           LayoutCase{"B7_DL", Kind::Article, 19},
                                           LayoutCase{"B9_DL", Kind::Article, 22},
                                           LayoutCase{"B1A_ch_nh_tongdv", Kind::ChapterOrGroup, 34},
                                           LayoutCase{"B1B_ch_nh_tongdv", Kind::ChapterOrGroup, 34},
                                           LayoutCase{"B7_ch_nh_TongDV", Kind::ChapterOrGroup, 19},
                                           LayoutCase{"B9_ch_nh_TongDV", Kind::ChapterOrGroup, 22},
                                           LayoutCase{"B1C_Chung", Kind::Lines, 10},
                                           LayoutCase{"rptTBaoLoi", Kind::ErrorListing, 0}),
                         [](const auto& info) { return info.param.name; });

}  // namespace
}  // namespace th::report
