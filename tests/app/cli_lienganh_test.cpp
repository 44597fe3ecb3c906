// tonghop-cli relation, ia and iiia over the demo workspace, run as a script
// would run them: their CSV, their messages and exit statuses, the
// spreadsheets read back by xlrd and the layouts printed to PDF.
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <cstdlib>
#include <fstream>
#include <sstream>

#include "session/demo_workspace_fixture.h"
#include "support/cli_run.h"
#include "support/host.h"
#include "support/xls_reading.h"

namespace th {
namespace {

namespace fs = std::filesystem;
using ::testing::HasSubstr;
using ::testing::StartsWith;

// Runs the relation check between the 01A and 01B files and the reports ia and iiia on a demo
// workspace made anew for each test. The CSV on standard output is the yardstick: spreadsheets are
// turned back into the same comma-separated lines and compared with it, while PDFs are turned into
// text and searched for their labels. The import tests build 4A tables of their own, sound or
// damaged, and check either the figures that change in the report or that the stored 4A file keeps
// its old bytes.
std::vector<std::string> lines_of(const std::string& text) {
  std::vector<std::string> out;
  std::istringstream in(text);
  for (std::string line; std::getline(in, line);) out.push_back(line);
  return out;
}

// The text of a PDF as pdftotext gives it; empty without poppler.
std::string pdf_text(const fs::path& pdf) {
  const fs::path txt = pdf.string() + ".txt";
  const std::string cmd = "pdftotext -layout '" + pdf.string() + "' '" + txt.string() + "'";
  // When the tool fails the text is empty, so the searches made in it fail too.
  if (std::system(cmd.c_str()) != 0) return {};
  return th::test::file_bytes(txt);
}

// A row of cells read back as "a,b,...": texts as they are, numbers whole.
std::string csv_of(const std::vector<xls::CellValue>& row) {
  std::string out;
  for (const auto& cell : row) {
    if (!out.empty()) out += ',';
    if (const auto* t = std::get_if<std::string>(&cell)) out += *t;
    // The spreadsheet reader gives numbers as doubles; cut to whole numbers they read like the
    // CSV, 5.0 as 5.
    if (const auto* n = std::get_if<double>(&cell)) out += std::to_string(static_cast<long>(*n));
  }
  return out;
}

class CliLienganh : public ::testing::Test {
 protected:
  test::CliRun run(const std::vector<std::string>& words) {
    return test::run_cli(demo.root(), words);
  }
  fs::path data(const char* dir, const char* name) const {
    return demo.root() / dir / "Data" / name;
  }
  // The spreadsheet's rows as CSV lines, as xlrd reads them.
  std::vector<std::string> xls_lines(const char* name) const {
    auto cells = test::read_xls_with_xlrd(demo.root() / "K362_09" / "XLS" / name);
    // An ASSERT cannot stand in a function that returns a value. A failed read is recorded here,
    // and the check below keeps the missing result from being used, so the caller gets no lines.
    EXPECT_TRUE(cells.ok()) << cells.error();
    std::vector<std::string> out;
    if (cells)
      for (const auto& row : *cells) out.push_back(csv_of(row));
    return out;
  }
  // Replaces the relation rules.
  void write_relation_rules(const std::vector<std::string>& rules) const {
    auto t =
        tables::open_table_or_throw(files::Workspace(demo.root()), session::Paths{}.tepquitaca2_b);
    // The table is emptied first, so the rules given are the only ones. append_blank returns the
    // number of the new record, which set_text then fills.
    t.zap();
    for (const auto& rule : rules) t.set_text(t.append_blank(), t.field("qui_tac"), rule);
  }

  testing::DemoWorkspace demo;
};

TEST_F(CliLienganh, RelationListsTheDemoPairsErrorsBetweenHeadAndClosing_FilesUntouched) {
  const auto a = data("B01A_09", "H01A0609.F05"), b = data("B01B_09", "H01B0609.F05");
  const std::string a_before = th::test::file_bytes(a), b_before = th::test::file_bytes(b);
  const auto r = run({"relation", "--form", "01B"});
  ASSERT_EQ(r.status, 0) << r.err;
  EXPECT_TRUE(r.err.empty()) << r.err;
  const auto lines = lines_of(r.out);
  // Four lines are the least that can hold an error: the column names, the head, one error and the
  // closing line.
  ASSERT_GE(lines.size(), 4u) << r.out;
  EXPECT_EQ(lines[0], "cot1,cot2,cot3");
  EXPECT_EQ(lines[1], ",, --------Cấp Huyện:  Kiểm tra quan he 1A - 1B --------");
  EXPECT_EQ(lines.back(), "99,9999, -------- Ket thuc kiểm tra quan he 1A - 1B --------");
  // Starts after the column names and the head and stops before the closing line. With five lines
  // it looks at 2 and 3.
  for (std::size_t i = 2; i + 1 < lines.size(); ++i)
    // Both the POSIX and GoogleTest's own (Windows) syntax: no classes, no \d.
    EXPECT_THAT(lines[i], ::testing::MatchesRegex("05,.+,c.>a2\\.c."));
  EXPECT_EQ(th::test::file_bytes(a), a_before);
  EXPECT_EQ(th::test::file_bytes(b), b_before);
  EXPECT_FALSE(fs::exists(data("B01B_09", "fTBaoLoi.dbf")));
}

TEST_F(CliLienganh, RelationTellsWhatStopsIt_OrThatNothingWasFound) {
  // No demo figure is below zero, so this rule finds nothing: status 0, with the message on
  // standard error and no CSV.
  write_relation_rules({"c1<0"});
  auto r = run({"relation", "--form", "01A"});
  EXPECT_EQ(r.status, 0) << r.err;
  EXPECT_EQ(r.out, "");
  EXPECT_EQ(r.err, "Chúc mừng bạn: dữ liệu không có lỗi!\n");

  // One record with a blank rule counts as having no rules, which is a failure and not an empty
  // result.
  write_relation_rules({"  "});
  r = run({"relation", "--form", "01A"});
  EXPECT_EQ(r.status, 1);
  EXPECT_EQ(r.err, "Không có các qui tắc so sánh hai biểu 1A - 1B!\n");

  // The blank rule from the step above is still in place, so the missing 01B file must be reported
  // ahead of the missing rules.
  fs::remove(data("B01B_09", "H01B0609.F05"));
  r = run({"relation", "--form", "01A"});
  EXPECT_EQ(r.status, 1);
  EXPECT_EQ(r.out, "");
  EXPECT_EQ(r.err, "Không có tệp 01B cấp Huyện: C:\\huyen\\B01B_09\\Data\\H01B0609.F05!\n");

  EXPECT_EQ(run({"relation", "--form", "07"}).status, 2);
}

TEST_F(CliLienganh, IaPrints41Rows_ItsNotes_TheSpreadsheetReadsBackAlike) {
  const auto rows = run({"ia"});
  ASSERT_EQ(rows.status, 0) << rows.err;
  const auto lines = lines_of(rows.out);
  // The column names and 41 rows, so lines[n] is row n of the report.
  ASSERT_EQ(lines.size(), 42u);
  EXPECT_EQ(lines[0], "SoTT,Vu,BiCan");
  EXPECT_THAT(lines[5], StartsWith("5,0,"));
  EXPECT_EQ(lines[41], "41,0,4") << "c1 of line 17 of the demo's 01C file, its sum error";

  const auto notes = run({"ia", "--notes"});
  ASSERT_EQ(notes.status, 0) << notes.err;
  EXPECT_EQ(notes.out,
            "tbaoa=Biểu 1A: 2 ĐV huyện.\ntbaob=Biểu 1B: 2 ĐV huyện.\n"
            "tbaoc=Biểu 1C: 2 ĐV huyện.\n");

  const auto xls = run({"ia", "--xls"});
  ASSERT_EQ(xls.status, 0) << xls.err;
  EXPECT_EQ(xls.err, "Kết quả tệp Excel: C:\\huyen\\K362_09\\XLS\\BLN1AH.xls\n");
  // The exit status and the message are checked on every platform; reading the spreadsheet back
  // needs xlrd, so the skip waits until here.
  TH_SKIP_WITHOUT_LINUX_TOOLS();
  // The spreadsheet must match the CSV line for line, its column names included.
  EXPECT_EQ(xls_lines("BLN1AH.xls"), lines);
  EXPECT_FALSE(fs::exists(data("B01C_09", "Cot.dbf")));
  EXPECT_FALSE(fs::exists(data("B01C_09", "LN1A_Ex.dbf")));
}

TEST_F(CliLienganh, IiiaImportsThe4AFileGivenAndPrintsTheChapterRows) {
  // A 4A file of another office's making: every article of the demo's 4A
  // file counted twice, with a field the template lacks.
  const fs::path chosen = demo.root() / "tu_toa_an.dbf";
  {
    // The block closes the new table before the program is asked to import it.
    auto from = demo.open(session::Paths{}.pdata04a / "H4A10609.F05");
    auto t = dbf::Table::create(chosen, {{"dl", 'C', 5, 0},
                                         {"dv", 'C', 3, 0},
                                         {"c14", 'N', 6, 0},
                                         {"c15", 'N', 6, 0},
                                         {"ghichu", 'C', 10, 0}});
    ASSERT_TRUE(t.ok()) << t.error();
    for (std::uint32_t r = 1; r <= from.record_count(); ++r) {
      const auto n = t->append_blank();
      // The raw bytes of the article are copied, so its padding and any letters stay as stored.
      t->set_text(n, 0, from.raw(r, from.field("dl")));
      t->set_text(n, 1, "05");
      t->set_number(n, 2, 2 * from.number(r, from.field("c14")));
      t->set_number(n, 3, 2 * from.number(r, from.field("c15")));
    }
  }
  const fs::path broken = demo.root() / "hong.dbf";
  // The failed import comes before the first report is taken, so the figures compared below both
  // belong to runs that succeeded.
  std::ofstream(broken) << "no table";
  const auto refused = run({"iiia", "--import", broken.string()});
  EXPECT_EQ(refused.status, 1) << "the report is shown, but the import asked for failed";
  EXPECT_THAT(refused.err, HasSubstr("hong.dbf"));

  const auto before = run({"iiia"});
  ASSERT_EQ(before.status, 0) << before.err;
  const auto r = run({"iiia", "--import", chosen.string()});
  ASSERT_EQ(r.status, 0) << r.err;
  // The notice names the file expected, yet a table under another name is still accepted.
  EXPECT_EQ(r.err, "Lưu ý tên tệp cần nhập vào là: H4A10609.F05 !\nKết thúc cập nhật!\n");
  const auto old_rows = lines_of(before.out), new_rows = lines_of(r.out);
  // The column names and 15 rows.
  ASSERT_EQ(new_rows.size(), 16u);
  EXPECT_EQ(new_rows[0], "SoTT,c1,c2,c3,c4,c5,c6,c7,c8");
  for (std::size_t i = 1; i < new_rows.size(); ++i) {
    const auto split = [](const std::string& line) {
      std::vector<long> v;
      std::istringstream in(line);
      for (std::string cell; std::getline(in, cell, ',');) v.push_back(std::stol(cell));
      return v;
    };
    const auto o = split(old_rows[i]), n = split(new_rows[i]);
    ASSERT_EQ(n.size(), 9u);
    // Cell 0 is SoTT, so the first seven cells are the row number and c1 to c6, which the import
    // must leave alone. Cells 7 and 8 are c7 and c8, the two columns fed by the 4A file: a 3
    // before the import has to be a 6 after it.
    EXPECT_EQ(std::vector<long>(n.begin(), n.begin() + 7),
              std::vector<long>(o.begin(), o.begin() + 7))
        << "row " << i;
    EXPECT_EQ(n[7], 2 * o[7]) << "row " << i;
    EXPECT_EQ(n[8], 2 * o[8]) << "row " << i;
  }
  // The last cell of the last row must be above zero, because a zero would pass the doubling check
  // whether or not the import worked.
  EXPECT_GT(std::stol(new_rows[15].substr(new_rows[15].rfind(',') + 1)), 0)
      << "chapter 24 has trials in the demo";

  const auto notes = run({"iiia", "--notes", "--xls"});
  ASSERT_EQ(notes.status, 0) << notes.err;
  // With both options given, the notes go to standard output in place of the rows and the path of
  // the spreadsheet goes to standard error.
  EXPECT_EQ(notes.out,
            "tbaoa=Biểu 1A:  2 ĐV huyện.\ntbaob=Biểu 1B:  2 ĐV huyện.\ntbaoc=Biểu 4A:\n");
  EXPECT_EQ(notes.err, "Kết quả tệp Excel: C:\\huyen\\K362_09\\XLS\\BLN3AH.xls\n");
  EXPECT_FALSE(fs::exists(data("B01A_09", "LN3A_Ex.dbf")));
  TH_SKIP_WITHOUT_LINUX_TOOLS();
  EXPECT_EQ(xls_lines("BLN3AH.xls"), new_rows);
}

TEST_F(CliLienganh, IiiaImportRefusesWhatIsNoNumberOrNoRecordThe4AFileStaysByteForByte) {
  const fs::path the_4a = data("B4_2009", "H4A10609.F05");
  const std::string before = test::file_bytes(the_4a);
  struct Case {
    const char* name;
    const char* flag;   // the deletion flag of the second record
    const char* value;  // c14 of the second record
    std::string said;
  };
  const Case cases[] = {
      {"a figure that is no number", " ", "1e999", ": bản ghi số 2, trường c14 không phải là số"},
      {"bytes that are no digits", " ", "\xFF\xFF", ": bản ghi số 2, trường c14 không phải là số"},
      {"a record of NUL bytes", "\0", "1",
       " bị hỏng: bản ghi số 2 không phải là một bản ghi (dấu xóa không hợp lệ)!"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    const fs::path chosen = demo.root() / "tu_toa_an.dbf";
    {
      auto t = dbf::Table::create(chosen, {{"dl", 'C', 5, 0}, {"c14", 'N', 6, 0}});
      ASSERT_TRUE(t.ok()) << t.error();
      // All three records start out sound; only the second is damaged below, so the message must
      // name record 2.
      for (int r = 1; r <= 3; ++r) t->set_text(t->append_blank(), 0, "100");
    }
    {
      std::string bytes = test::file_bytes(chosen);
      // Bytes 8 and 9 of a dbf file give the length of its header, low byte first: 0x61 and 0x00
      // make 97. The casts keep a byte of 0x80 or more from turning negative.
      const std::size_t header =
          static_cast<unsigned char>(bytes[8]) | static_cast<unsigned char>(bytes[9]) << 8;
      const std::size_t second = header + 12;  // records of 1 + 5 + 6 bytes
      // The first byte of a record is its deletion flag. For the NUL case the literal's first
      // character is itself the zero byte wanted.
      bytes[second] = c.flag[0];
      std::string value = c.value;
      // Padding to the field's six bytes keeps the length of the file unchanged; "1" becomes a 1
      // and five blanks.
      value.resize(6, ' ');
      // c14 starts 6 bytes into the record, after the flag and the five bytes of dl.
      bytes.replace(second + 6, 6, value);
      std::ofstream(chosen, std::ios::binary | std::ios::trunc) << bytes;
    }
    const auto r = run({"iiia", "--import", chosen.string()});
    EXPECT_EQ(r.status, 1);
    EXPECT_THAT(r.err, HasSubstr("Tệp " + chosen.string() + c.said)) << r.err;
    EXPECT_THAT(r.err, Not(HasSubstr("Kết thúc cập nhật!")));
    EXPECT_TRUE(test::file_bytes(the_4a) == before) << "the old 4A file stays byte for byte";
  }
}

TEST_F(CliLienganh, IiiaImportOnAFullDiskSaysSoNamingThe4AFile) {
  TH_SKIP_WITHOUT_LINUX_TOOLS();  // ulimit
  const fs::path the_4a = data("B4_2009", "H4A10609.F05");
  const std::string before = test::file_bytes(the_4a);
  // A 4A file far larger than the limit, which the small tables of the
  // selection stay under.
  const fs::path chosen = demo.root() / "tu_toa_an.dbf";
  {
    auto t = dbf::Table::create(chosen, {{"dl", 'C', 5, 0}, {"c14", 'N', 6, 0}});
    t->set_mode(dbf::Mode::Buffered);
    // The records hold 3000 times 12 bytes, 36,000 in all. The test writes them itself, outside
    // the limit that the shell sets below for the program alone.
    for (int r = 1; r <= 3000; ++r) t->set_text(t->append_blank(), 0, "100");
    t->save_all();
  }
  int status = -1;
  // The order of the redirections matters: standard error is first tied to the captured output,
  // and only then is standard output thrown away. The other way round both would be lost.
  const std::string out = test::run_command(
      "ulimit -f 100; exec " + test::shell_quoted(test::cli_program().string()) + " --root " +
          test::shell_quoted(demo.root().string()) + " iiia --import " +
          test::shell_quoted(chosen.string()) + " 2>&1 >/dev/null",
      status);
  EXPECT_EQ(status, 1) << out;
  EXPECT_THAT(out, HasSubstr("Không ghi được tệp C:\\huyen\\B4_2009\\Data\\H4A10609.F05: "
                             "không còn chỗ ghi"));
  EXPECT_THAT(out, Not(HasSubstr("Kết thúc cập nhật!")));
  EXPECT_TRUE(test::file_bytes(the_4a) == before);
  // The folder may hold nothing but the 4A file, so a leftover under any name is found, not only
  // one with a known ending.
  for (const auto& e : fs::directory_iterator(the_4a.parent_path()))
    EXPECT_EQ(e.path(), the_4a) << "nothing left beside the 4A file";
}

TEST_F(CliLienganh, BothLayoutsPrintTheirRowsNotesPeriodAndLevel) {
  if (std::system("command -v pdftotext >/dev/null") != 0) GTEST_SKIP() << "no pdftotext";
  const fs::path ia = demo.root() / "ia.pdf", iiia = demo.root() / "iiia.pdf";
  ASSERT_EQ(run({"ia", "--pdf", ia.string()}).status, 0);
  ASSERT_EQ(run({"iiia", "--pdf", iiia.string()}).status, 0);
  const std::string a = pdf_text(ia), c = pdf_text(iiia);
  // Each label is searched for on its own, so the test fixes the wording but not the place on the
  // page. A label must come out unbroken on one line of the text to be found.
  for (const char* expected :
       {"BÁO CÁO LIÊN NGÀNH KORVANTA - CQĐT", "Phần IA", "6 tháng / năm 2009", "Cấp Huyện",
        "Số liệu biểu 01A", "Số liệu biểu 01B", "Số liệu biểu 01C", "Cột 7 (bị can)",
        "Dòng 17 (bị can)", "Biểu 1A: 2 ĐV huyện.", "Biểu 1C: 2 ĐV huyện.", "******",
        "Người lập biểu", "Nguyễn Văn An"})
    EXPECT_THAT(a, HasSubstr(expected));
  for (const char* expected :
       {"BÁO CÁO LIÊN NGÀNH CQĐT - KORVANTA - TÒA ÁN", "Phần IIIA", "6 tháng / năm 2009",
        "Cấp Huyện", "11- Các tội xâm phạm an ninh quốc gia", "21b- Các tội phạm khác về chức vụ",
        "24- Các tội phá hoại hòa bình", "Biểu 4A (cột 14, 15)", "Tổng cộng",
        "Biểu 1B: 2 ĐV huyện.", "Người lập biểu"})
    EXPECT_THAT(c, HasSubstr(expected));
}

}  // namespace
}  // namespace th
