// tonghop-cli totals over the demo workspace: the CSV of Cot.dbf, the
// spreadsheet message, the PDF of the layout, and what remains of Cot.dbf.
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <unistd.h>
#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>

#include "platform/dbf/table.h"
#include "support/cli_run.h"
#include "support/csv_rows.h"
#include "support/host.h"

namespace {

namespace fs = std::filesystem;
using ::testing::HasSubstr;
using ::testing::StartsWith;

// Runs the totals verb over a demo workspace and checks what it leaves in each place: the CSV on
// standard output, messages on standard error, spreadsheet and PDF files on disk, and the working
// tables in the form's Data folder. The workspace is built once and shared by the cases of the
// process, so a case that adds or alters an input file has to put it back before an assertion can
// end it. Cases that need Qt, the layouts or pdftotext skip themselves where these are absent.
class CliTotals : public ::testing::Test {
 protected:
  // A folder left behind under the same process id is cleared first, since init-demo fails on a
  // root that is not empty.
  static void SetUpTestSuite() {
    fs::remove_all(root());
    ASSERT_EQ(run({"init-demo"}).status, 0);
  }
  static void TearDownTestSuite() { fs::remove_all(root()); }

  // One workspace per test process: ctest runs the cases side by side.
  static fs::path root() {
    return fs::temp_directory_path() / ("th_cli_totals_test_" + std::to_string(getpid()));
  }

  static th::test::CliRun run(const std::vector<std::string>& words) {
    return th::test::run_cli(root(), words);
  }
};

TEST_F(CliTotals, ByArticlePrintsCotAsCsv_WritesTheSpreadsheet_ErasesCot) {
  const th::test::CliRun r = run({"totals", "--form", "01A", "--by", "article", "--xls"});
  ASSERT_EQ(r.status, 0) << r.err;
  EXPECT_THAT(r.out, StartsWith("DV,dl,ten_dl,TT,c1,c2,"));
  EXPECT_THAT(r.out, HasSubstr(",c34\n"));
  // The message goes to standard error, so the CSV on standard output can be piped on as it is. It
  // names the logical path; the next line looks for the same file under the root.
  EXPECT_EQ(r.err, "Kết quả tệp Excel: C:\\huyen\\K362_09\\XLS\\B01AH_DL.xls\n");
  EXPECT_TRUE(fs::exists(root() / "K362_09" / "XLS" / "B01AH_DL.xls"));
  EXPECT_FALSE(fs::exists(root() / "B01A_09" / "Data" / "Cot.dbf"));
}

TEST_F(CliTotals, ByUnitOfEveryFormPrintsUnitAndName_WritesItsSpreadsheet_ErasesCot) {
  // The form is part of both names checked below: 01C gives B01CH_DV.xls and the folder B01C_09.
  for (const std::string form : {"01A", "01C"}) {
    const th::test::CliRun r = run({"totals", "--form", form, "--by", "unit", "--xls"});
    ASSERT_EQ(r.status, 0) << r.err;
    EXPECT_THAT(r.out, StartsWith("dv,ten,c1,c2,"));
    // The office's own unit, named from the unit table, texts trimmed.
    EXPECT_THAT(r.out, HasSubstr("\n05,Korvanta huyện Sơn Lâm,"));
    EXPECT_EQ(r.err, "Kết quả tệp Excel: C:\\huyen\\K362_09\\XLS\\B" + form + "H_DV.xls\n");
    EXPECT_FALSE(fs::exists(root() / ("B" + form + "_09") / "Data" / "Cot.dbf"));
  }
}

TEST_F(CliTotals, CompareWithAYearEarlier_ColumnsOfFourEach_OrTheMissingFileNamed) {
  const fs::path data = root() / "B01A_09" / "Data";
  // This has to run before the copy below, while the file of June 2008 is still missing. No part
  // of the CSV may be printed then.
  const th::test::CliRun missing = run({"totals", "--form", "01A", "--by", "unit", "--compare"});
  EXPECT_EQ(missing.status, 1);
  EXPECT_THAT(missing.err, HasSubstr("H01A0608.F05 của cùng kỳ năm trước!"));
  EXPECT_TRUE(missing.out.empty());

  // The same file a year earlier: every change 0, every percentage 0.0.
  fs::copy_file(data / "H01A0609.F05", data / "H01A0608.F05");
  // The columns are asked for as c2,c1 but come out as c1, then c2: the order of the table counts,
  // not that of the option.
  const th::test::CliRun r =
      run({"totals", "--form", "01A", "--by", "unit", "--compare", "--columns", "c2,c1"});
  // Removed before the status is asserted, since a failed ASSERT leaves the test at once and the
  // file would stay in the shared workspace.
  fs::remove(data / "H01A0608.F05");
  ASSERT_EQ(r.status, 0) << r.err;
  EXPECT_THAT(r.out, StartsWith("dv,ten,c1_now,c1_before,c1_change,c1_pct,c2_now,c2_before,"
                                "c2_change,c2_pct\n05,Korvanta huyện Sơn Lâm,"));
  EXPECT_THAT(r.out, HasSubstr(",0,0.0\n"));

  // Refused are a number past the last column c34, one below c1, a column given twice, a name that
  // is no column, and an empty list. The file of the year before is gone again by now, so status 2
  // instead of 1 also shows that the columns are checked before that file is looked for.
  for (const char* columns : {"c35", "c0", "c1,c1", "x1", ""})
    EXPECT_EQ(
        run({"totals", "--form", "01A", "--by", "unit", "--compare", "--columns", columns}).status,
        2)
        << columns;
  EXPECT_EQ(run({"totals", "--form", "01C", "--by", "line", "--compare"}).status, 2);
}

TEST_F(CliTotals, ByChapterBeginsWithMa_LeavesAnEmptyCot) {
  const th::test::CliRun r = run({"totals", "--form", "01A", "--by", "chapter"});
  ASSERT_EQ(r.status, 0) << r.err;
  EXPECT_THAT(r.out, StartsWith("Ma,ten,c1,"));
  EXPECT_TRUE(r.err.empty()) << r.err;
  // Bytes 4 to 7 of a DBF header hold the record count. Joined by OR they give 0 only if all four
  // are 0, whatever the byte order. The size is asserted first so that the indexing stays inside
  // the file.
  const auto cot = th::test::file_bytes(root() / "B01A_09" / "Data" / "Cot.dbf");
  ASSERT_GE(cot.size(), 8u);
  EXPECT_EQ(cot[4] | cot[5] | cot[6] | cot[7], 0) << "record count";
}

// A build without Qt says so at once and does no work.
TEST_F(CliTotals, PdfOfABuildWithoutQtIsAnErrorSayingSo) {
#ifdef TH_WITH_PDF
  GTEST_SKIP() << "this build renders PDF files";
#endif
  const fs::path pdf = root() / "totals.pdf";
  const th::test::CliRun r =
      run({"totals", "--form", "01A", "--by", "group", "--pdf", pdf.string()});
  EXPECT_EQ(r.status, 1);
  // Not even the CSV is printed: the refusal comes ahead of any result.
  EXPECT_EQ(r.out, "");
  EXPECT_THAT(r.err, HasSubstr("not available in this build"));
  EXPECT_FALSE(fs::exists(pdf));
}

TEST_F(CliTotals, PdfHoldsTheRowsOfTheTotals) {
#ifndef TH_WITH_PDF
  GTEST_SKIP() << "this build has no PDF output (built without Qt)";
#endif
  if (!fs::exists(root() / "K362_09" / "Reports" / "B1A_ch_nh_tongdv.html"))
    GTEST_SKIP() << "the demo workspace holds no layouts yet";
  const fs::path pdf = root() / "totals.pdf";
  const th::test::CliRun r =
      run({"totals", "--form", "01A", "--by", "group", "--pdf", pdf.string()});
  ASSERT_EQ(r.status, 0) << r.err;
  ASSERT_TRUE(fs::exists(pdf));
  // The PDF itself has been checked by now; without pdftotext just the look at its text is
  // skipped.
  if (std::system("command -v pdftotext >/dev/null") != 0) GTEST_SKIP() << "no pdftotext";
  const std::string text_file = pdf.string() + ".txt";
  ASSERT_EQ(std::system(("pdftotext -layout '" + pdf.string() + "' '" + text_file + "'").c_str()),
            0);
  // The first group row of the CSV appears in the printed page.
  const auto second_line = r.out.substr(r.out.find('\n') + 1);
  // Takes what lies between the row's first character and the next comma: in ",Abc,5" that comma
  // is at index 4, so substr(1, 3) gives "Abc".
  const auto name = second_line.substr(1, second_line.find(',', 1) - 1);
  EXPECT_THAT(th::test::file_bytes(text_file), HasSubstr(name));
}

TEST_F(CliTotals, ByLineOf01CPrintsEveryLine_WritesB01CH_LeavesNeitherCotNorTam) {
  const fs::path pdf = root() / "b1c.pdf";
  std::vector<std::string> words{"totals", "--form", "01C", "--by", "line", "--xls"};
#ifdef TH_WITH_PDF
  // Where PDF output is built in, one run yields the CSV, the spreadsheet and the PDF together.
  words.insert(words.end(), {"--pdf", pdf.string()});
#endif
  const th::test::CliRun r = run(words);
  ASSERT_EQ(r.status, 0) << r.err;
  EXPECT_THAT(r.out, StartsWith("DV,STTDong,ten,TT,c1,c2,c3,c4,c5,c6,c7,c8,c9,c10\n"));
  // Lines 01 to 39 and 25a, 25a after 25 (same order number), whatever the file holds.
  EXPECT_EQ(std::count(r.out.begin(), r.out.end(), '\n'), 41);
  const auto line_25 = r.out.find(",25,Chỉ tiêu dòng 25,25,"), line_25a = r.out.find(",25a,");
  ASSERT_NE(line_25a, std::string::npos);
  EXPECT_LT(line_25, line_25a);
  EXPECT_EQ(r.err, "Kết quả tệp Excel: C:\\huyen\\K362_09\\XLS\\B01CH.xls\n");
  EXPECT_TRUE(fs::exists(root() / "K362_09" / "XLS" / "B01CH.xls"));
  EXPECT_FALSE(fs::exists(root() / "B01C_09" / "Data" / "Cot.dbf"));
  EXPECT_FALSE(fs::exists(root() / "B01C_09" / "Data" / "Tam.dbf"));
#ifndef TH_WITH_PDF
  // The skip stands after the checks of the CSV, the spreadsheet and the working tables, so these
  // run in a build without PDF output too.
  GTEST_SKIP() << "this build has no PDF output (built without Qt)";
#endif
  ASSERT_TRUE(fs::exists(pdf));
  if (std::system("command -v pdftotext >/dev/null") != 0) GTEST_SKIP() << "no pdftotext";
  const std::string text_file = pdf.string() + ".txt";
  ASSERT_EQ(std::system(("pdftotext '" + pdf.string() + "' '" + text_file + "'").c_str()), 0);
  EXPECT_THAT(th::test::file_bytes(text_file), HasSubstr("BIỂU TỔNG HỢP CHUNG"));
}

// A text of the result is printed as stored but for the blanks at its right.
TEST_F(CliTotals, TextsKeepTheirLeadingBlanks) {
  const fs::path articles = root() / "chung_09" / "DL99.dbf";
  const fs::path saved = root() / "DL99.saved";
  fs::copy_file(articles, saved);
  {
    auto t = th::dbf::Table::open(articles);
    ASSERT_TRUE(t.ok()) << t.error();
    t->set_text(1, t->field("TT"), " 20");
    // Closed before the program is started, so that it reads the changed text from the file.
    t->close();
  }
  const th::test::CliRun r = run({"totals", "--form", "01A", "--by", "article"});
  // Puts the original article table back over the changed one, ahead of the first assertion on the
  // run, for the cases that follow.
  fs::rename(saved, articles);
  ASSERT_EQ(r.status, 0) << r.err;
  const auto rows = th::test::csv_rows(r.out);
  ASSERT_FALSE(rows.empty());
  // The columns are found by their names in the heading row, so the test does not depend on their
  // positions.
  const auto tt = std::find(rows[0].begin(), rows[0].end(), "TT") - rows[0].begin();
  const auto dl = std::find(rows[0].begin(), rows[0].end(), "dl") - rows[0].begin();
  bool seen = false;
  for (const auto& row : rows)
    if (row[dl] == "78") {
      seen = true;
      EXPECT_EQ(row[tt], " 20");
    }
  // Without this the loop would pass unnoticed if article 78 were not in the result at all.
  EXPECT_TRUE(seen) << r.out;
}

TEST_F(CliTotals, UnknownKindIsAUsageError) {
  // An unknown kind gives the same status 2 as a known kind that does not fit the form.
  EXPECT_EQ(run({"totals", "--form", "01A", "--by", "district"}).status, 2);
  // Only form 01C is totalled by line, and it by line only.
  EXPECT_EQ(run({"totals", "--form", "01A", "--by", "line"}).status, 2);
  EXPECT_EQ(run({"totals", "--form", "01C", "--by", "article"}).status, 2);
}

}  // namespace
