// Phần IIIA of the inter-agency report: the chapter of each row, the sums of
// three forms placed in its columns, the chapters left out, the export read
// back by xlrd, and the 4A import with its refusals.
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <fstream>
#include <sstream>

#include "output/import_4a.h"
#include "output/lienganh_fixture.h"
#include "output/lienganh_iiia.h"
#include "output/nhapfile4a_model.h"
#include "platform/text/xbase_text.h"
#include "support/host.h"
#include "support/xls_reading.h"

namespace th::output {
namespace {

namespace fs = std::filesystem;
using testing::data_fields;
using ::testing::ElementsAre;
using testing::Rows;
using testing::write_table;

// A row of cells read back as "a|b|...": texts as they are, numbers whole.
std::string shown_cells(const std::vector<xls::CellValue>& row) {
  // Lets a whole row be compared with one string; numbers are cut to whole ones, which is enough
  // for the counts shown here.
  std::string out;
  for (const auto& cell : row) {
    if (!out.empty()) out += '|';
    if (const auto* t = std::get_if<std::string>(&cell)) out += *t;
    if (const auto* n = std::get_if<double>(&cell)) out += std::to_string(static_cast<long>(*n));
  }
  return out;
}

TEST(ChapterRow, TheFirstThreeCharactersOfTheNameGiveTheRow) {
  // Rows run from 11 as 1 to 20 as 10, then 21a as 11, 21b as 12, and 22 to 24 as 13 to 15.
  // Leading blanks are skipped and the letter's case does not matter, while a bare 21 with another
  // letter, a single digit or a number outside 11 to 24 gives no row.
  const std::vector<std::pair<std::string, std::optional<int>>> cases{
      {"11- Các tội xâm phạm an ninh quốc gia", 1},
      {"20 Các tội xâm phạm trật tự quản lý", 10},
      {"21b- Các tội phạm khác về chức vụ", 12},
      {"21A- Các tội phạm tham nhũng", 11},
      {"  15- Tên có khoảng trắng đầu", 5},
      {"22-Chương", 13},
      {"24", 15},
      {"10- Ngoài phần riêng", std::nullopt},
      {"9- Một chữ số", std::nullopt},
      {"25- Sau chương 24", std::nullopt},
      {"21c- Không có mục c", std::nullopt},
      {"Chương 11", std::nullopt},
      {"", std::nullopt},
  };
  // Converted first to TCVN3, a one-byte Vietnamese encoding, so the accented names reach
  // chapter_row in that form and not as UTF-8.
  for (const auto& [name, row] : cases) EXPECT_EQ(chapter_row(text::tcvn3(name)), row) << name;
}

// Adds the article and chapter tables, through which a record's article leads to its chapter and
// from there to a row of the report.
class PartIIIATest : public testing::LienganhWorkspace {
 protected:
  PartIIIATest() {
    // Articles 78 and 79 share chapter 11, so that two articles must be summed into one row.
    // Article 400 leads to chapter 25, which has no row.
    write_table(host(ctx.paths.tepdieuluat),
                {{"DL", 'C', 5, 0}, {"TenDL", 'C', 20, 0}, {"Ch", 'C', 3, 0}, {"TT", 'C', 5, 0}},
                {{"78", "Điều 78", "11", "78"},
                 {"79", "Điều 79", "11", "79"},
                 {"257", "Điều 257", "20", "257"},
                 {"283", "Điều 283", "21b", "283"},
                 {"400", "Điều 400", "25", "400"}});
    // Chapters left out here, 21a among them, still have rows in the report; the test of the names
    // relies on that gap.
    write_table(
        host(ctx.paths.tepchuong),
        {{"ch", 'C', 3, 0}, {"tench", 'C', 40, 0}, {"nhom", 'C', 2, 0}, {"tennh", 'C', 40, 0}},
        {{"11", "11- Chương mười một", "1", "1- Nhóm một"},
         {"20", "20 Chương hai mươi", "4", "4- Nhóm bốn"},
         {"21b", "21b- Chương hai mươi mốt b", "5", "5- Nhóm năm"},
         {"25", "25- Chương ngoài phần riêng", "6", "6- Nhóm sáu"}});
  }

  // The three files: 01A and 01B over chapters 11, 20, 21b and 25, the 4A
  // file over chapter 20.
  void write_files() {
    // Chapter 11 gets 1 + 2 = 3 in c5 and 2 + 2 = 4 in c6 from two articles and two units.
    // Chapters 20 and 21b get one record each, and the 9 of article 400 has nowhere to go.
    write_data("01A", {row("01", "78", {{5, 1}, {6, 2}}, 34), row("02", "79", {{5, 2}, {6, 2}}, 34),
                       row("01", "257", {{5, 5}}, 34), row("01", "283", {{5, 7}, {6, 8}}, 34),
                       row("01", "400", {{5, 9}}, 34)});
    // The values 1 to 4 follow the order of the report's columns c3 to c6, which take c12, c17,
    // c13 and c18, not the order of the form's own columns.
    write_data("01B", {row("01", "78", {{12, 1}, {17, 2}, {13, 3}, {18, 4}}, 34)});
    // Its c14 and c15 go to the last two columns of the report, c7 and c8.
    write_table(host(file_4a()), data_fields(31), {row("01", "257", {{14, 6}, {15, 8}}, 31)});
  }

  struct Shown {
    std::string layout, label;
    Rows cells;
    std::vector<std::string> names;
    std::string tbaoa, tbaob, tbaoc;
  };
  // The 4A question answered "0. Không nhập", then the A4 dialog recorded
  // and act played in it.
  Shown run(std::function<void(OutputDialog&)> act = {}) {
    Shown shown;
    // The question about the 4A file comes before the report, so its step is set up first;
    // skipping it leaves whatever 4A file the test has written.
    ui.expect_dialog("nhapfile4a",
                     [](ui::DialogModel& m) { dynamic_cast<Nhapfile4aModel&>(m).press_skip(); });
    ui.expect_dialog("xem_in_a4-excel", [&](ui::DialogModel& m) {
      auto& d = dynamic_cast<OutputDialog&>(m);
      shown.layout = d.layout_name();
      shown.label = d.label();
      shown.cells = cells_of(d);
      auto job = d.report_job();
      // A failed job is noted without stopping, so the names stay empty and the rest of the dialog
      // is still recorded.
      EXPECT_TRUE(job.ok()) << job.error();
      // The chapter name is the last cell of a printed row; the dialog's table has only the row
      // number and eight figures.
      if (job)
        for (const auto& r : job->rows) shown.names.push_back(r.back().text);
      shown.tbaoa = ctx.tbaoa, shown.tbaob = ctx.tbaob, shown.tbaoc = ctx.tbaoc;
      if (act) act(d);
      // Leaves the dialog whether or not act did anything, so the command can finish.
      d.leave();
    });
    baocao_lienganh_iiia(ctx, ui);
    EXPECT_EQ(ui.pending_steps(), 0u);
    return shown;
  }
};

TEST_F(PartIIIATest, ChapterSumsOfTheThreeFormsFillTheirRows_AChapterWithoutRowIsTold) {
  write_files();
  const Shown shown = run();
  ASSERT_EQ(shown.cells.size(), 15u);
  // All fifteen rows start as zeros and three are then replaced; row r stands at index r - 1.
  Rows expected;
  for (int r = 1; r <= 15; ++r)
    expected.push_back({std::to_string(r), "0", "0", "0", "0", "0", "0", "0", "0"});
  expected[0] = {"1", "3", "4", "1", "2", "3", "4", "0", "0"};
  // Two forms meet in one row: 5 from c5 of 01A, then 6 and 8 from the 4A file, with nothing from
  // 01B.
  expected[9] = {"10", "5", "0", "0", "0", "0", "0", "6", "8"};
  expected[11] = {"12", "7", "8", "0", "0", "0", "0", "0", "0"};
  EXPECT_EQ(shown.cells, expected);
  EXPECT_EQ(shown.layout, "LN3A");
  EXPECT_EQ(shown.label, "Phần IIIA - Liên ngành");
  // The notes have two blanks before the count, unlike those of Phần IA, and the 4A note gives no
  // count at all.
  EXPECT_EQ(shown.tbaoa, "Biểu 1A:  2 ĐV huyện.");
  EXPECT_EQ(shown.tbaob, "Biểu 1B:  1 ĐV huyện.");
  EXPECT_EQ(shown.tbaoc, "Biểu 4A: ");
  ASSERT_EQ(shown.names.size(), 15u);
  EXPECT_EQ(shown.names[0], "11- Chương mười một");
  EXPECT_EQ(shown.names[9], "20 Chương hai mươi");
  EXPECT_EQ(shown.names[10], "Chương 21a") << "a row whose chapter the table lacks";
  // The 9 of article 400 is in no row, and the user is told which chapter and which form it
  // belonged to.
  EXPECT_THAT(ui.stops(),
              ElementsAre("Phần IIIA không có dòng cho các chương sau, số liệu của chúng không "
                          "được tính: 25- Chương ngoài phần riêng (Biểu 1A)"));
}

TEST_F(PartIIIATest, MissingFilesGiveZerosAndTheirNotes_TheExportReadsBack_NothingIsLeft) {
  const Shown shown = run([](OutputDialog& d) {
    d.select(OutputAction::Export);
    d.accept();
  });
  // The first cell is the row number, so the comparison starts after it and covers the eight
  // figures.
  for (const auto& row : shown.cells)
    EXPECT_EQ(std::vector<std::string>(row.begin() + 1, row.end()),
              std::vector<std::string>(8, "0"));
  EXPECT_EQ(shown.tbaoa, "Biểu 1A: không số liệu");
  EXPECT_EQ(shown.tbaob, "Biểu 1B: không số liệu");
  EXPECT_EQ(shown.tbaoc, "Biểu 4A: không số liệu");
  // The export result is the only stop: missing files are told in the notes and not by messages of
  // their own.
  EXPECT_THAT(ui.stops(), ElementsAre("Kết quả tệp Excel: C:\\huyen\\K362_09\\XLS\\BLN3AH.xls"));

  TH_SKIP_WITHOUT_LINUX_TOOLS();
  auto cells = test::read_xls_with_xlrd(root_ / "K362_09/XLS/BLN3AH.xls");
  ASSERT_TRUE(cells.ok()) << cells.error();
  // The heading row and the fifteen chapters.
  ASSERT_EQ(cells->size(), 16u);
  EXPECT_EQ(shown_cells((*cells)[0]), "SoTT|c1|c2|c3|c4|c5|c6|c7|c8");
  for (std::size_t r = 1; r <= 15; ++r)
    EXPECT_EQ(shown_cells((*cells)[r]), std::to_string(r) + "|0|0|0|0|0|0|0|0") << "row " << r;
  EXPECT_FALSE(fs::exists(root_ / "B01A_09/Data/LN3A_Ex.dbf"));
}

TEST_F(PartIIIATest, TheImportQuestionTellsTheStateOfThe4AFile) {
  const std::string path = file_4a().str();
  struct Case {
    std::string what;
    std::function<void()> prepare;
    std::string label;
  };
  // The cases build on one another in one workspace: no file at first, then an empty table, then
  // one with a record written over it.
  const std::vector<Case> cases{
      {"missing", [] {}, "(Vì trong máy không có tệp biểu 4A Huyện: " + path + ")"},
      {"empty", [&] { write_table(host(file_4a()), data_fields(31), {}); },
       "(Vì tệp biểu 4A Huyện: " + path + " trong máy là rỗng (không có số liệu))"},
      {"with records",
       [&] { write_table(host(file_4a()), data_fields(31), {row("01", "257", {}, 31)}); },
       "(Nếu muốn nhập tệp khác vào để thay tệp biểu 4A Huyện đang có trong máy)"},
  };
  for (const auto& c : cases) {
    c.prepare();
    std::string label;
    ui.expect_dialog("nhapfile4a", [&label](ui::DialogModel& m) {
      auto& d = dynamic_cast<Nhapfile4aModel&>(m);
      label = d.label();
      d.press_skip();
    });
    nhaptepbieu4a(ctx, ui, session::k::chuyen);
    EXPECT_EQ(label, c.label) << c.what;
    // The path is set even when the file is missing and nothing is imported.
    EXPECT_EQ(ctx.tepdulieu, file_4a()) << c.what;
  }
  EXPECT_TRUE(ui.stops().empty());
}

TEST_F(PartIIIATest, NotImportingAndCancellingTheChoiceLeaveThe4AFileUntouched) {
  write_table(host(file_4a()), data_fields(31), {row("01", "257", {{14, 6}}, 31)});
  // The whole file is compared byte by byte, so even a rewrite with the same records but another
  // header would be noticed.
  const std::string before = th::test::file_bytes(host(file_4a()));
  const std::string note = "Lưu ý tên tệp cần nhập vào là: H4A10609.F05 !";
  struct Case {
    std::string what;
    bool import;
    std::vector<std::string> stops;
  };
  for (const auto& c :
       std::vector<Case>{{"0. Không nhập", false, {}},
                         {"1. Có nhập, choice cancelled", true, {note, "Kết thúc cập nhật!"}}}) {
    // Each case is judged by its own stops, not by those of the case before.
    ui.clear_events();
    ui.expect_dialog("nhapfile4a", [&c](ui::DialogModel& m) {
      auto& d = dynamic_cast<Nhapfile4aModel&>(m);
      c.import ? d.press_import() : d.press_skip();
    });
    // Answered only when importing, since a skipped question asks for no file and an unused answer
    // would stay pending.
    if (c.import) ui.answer_open_file(std::nullopt);
    nhaptepbieu4a(ctx, ui, session::k::chuyen);
    EXPECT_EQ(ui.pending_steps(), 0u) << c.what;
    // Importing first reminds the user of the expected file name, and the closing message comes
    // even when the choice is cancelled.
    EXPECT_EQ(ui.stops(), c.stops) << c.what;
    EXPECT_EQ(th::test::file_bytes(host(file_4a())), before) << c.what;
  }
}

TEST_F(PartIIIATest, AnImportedTableReplacesThe4AFileByFieldName_AnUnreadableOneChangesNothing) {
  write_table(host(file_4a()), data_fields(31), {row("01", "257", {{14, 6}}, 31)});
  // Another structure: fields in another order, one the template lacks.
  const fs::path chosen = root_ / "chosen.dbf";
  // Copying by position would put the 8 of c15 into dv. The table also lacks most of the figure
  // columns and has an x that must be dropped.
  write_table(chosen, {{"c15", 'N', 6, 0}, {"dl", 'C', 5, 0}, {"dv", 'C', 2, 0}, {"x", 'C', 3, 0}},
              {{"8", "283", "02", "abc"}, {"3", "78", "01", "def"}});
  const fs::path broken = root_ / "broken.dbf";
  std::ofstream(broken) << "not a table";

  const auto import = [&](const fs::path& file) {
    ui.clear_events();
    ui.expect_dialog("nhapfile4a",
                     [](ui::DialogModel& m) { dynamic_cast<Nhapfile4aModel&>(m).press_import(); });
    ui.answer_open_file(file);
    nhaptepbieu4a(ctx, ui, session::k::chuyen);
  };
  // The broken file goes first, while the old record is still there to be compared.
  const std::string before = th::test::file_bytes(host(file_4a()));
  import(broken);
  EXPECT_EQ(th::test::file_bytes(host(file_4a())), before);
  // The reminder of the file name comes first, then the refusal naming the file that could not be
  // read.
  ASSERT_EQ(ui.stops().size(), 2u);
  EXPECT_THAT(ui.stops()[1], ::testing::HasSubstr("broken.dbf"));

  import(chosen);
  EXPECT_EQ(ui.stops().back(), "Kết thúc cập nhật!");
  auto t = dbf::Table::open(host(file_4a()), dbf::Mode::ReadOnly);
  ASSERT_TRUE(t.ok()) << t.error();
  // 2 + 31 + 1 fields: the structure is the template's, not that of the chosen file, so x is gone
  // and the columns it lacked are there.
  EXPECT_EQ(t->fields().size(), 34u) << "dv, dl, c1 ... c31, loi of B4A1.dbf";
  ASSERT_EQ(t->record_count(), 2u);
  // The records keep their order, and each value is found under its field name.
  EXPECT_EQ(text::trim(t->raw(1, t->field("dl"))), "283");
  EXPECT_EQ(t->number(1, t->field("c15")), 8);
  EXPECT_EQ(text::trim(t->raw(2, t->field("dv"))), "01");
  // The work table of the import must not outlive it.
  EXPECT_FALSE(fs::exists(root_ / "B4_2009/Data/Tam4A.dbf"));
}

}  // namespace
}  // namespace th::output
