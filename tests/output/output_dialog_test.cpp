// The output dialogs: options, layout choice, preview, print and export.
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <cstdio>
#include <fstream>

#include "output/output_dialog.h"
#include "output/report_job_builder.h"
#include "output/total_menu.h"
#include "output/totals_fixture.h"
#include "support/host.h"

namespace th::output {
namespace {

using ::testing::ElementsAre;
using testing::expect_a3;
using ::testing::HasSubstr;
using testing::record;

// The cells of every sheet row as "a|b|c" lines, read back by xlrd.
std::vector<std::string> xls_rows(const std::filesystem::path& file) {
  // The line break after the open_workbook statement is needed, as Python accepts no for loop
  // after a semicolon. The encoding is set so that Vietnamese text comes back as UTF-8 whatever
  // the locale. xlrd reads number cells as floats, so a stored 2 appears as "2.0" while the text
  // "2" stays "2".
  const std::string cmd =
      "PYTHONIOENCODING=utf-8 /usr/bin/python3 -c \"import sys,xlrd; "
      "s=xlrd.open_workbook(sys.argv[1]).sheet_by_index(0)\n"
      "for r in range(s.nrows): print('|'.join(str(v) for v in s.row_values(r)))\" '" +
      file.string() + "'";
  std::vector<std::string> lines;
  FILE* p = popen(cmd.c_str(), "r");
  // A pipe that can't be opened gives no lines, which the callers see as a failed comparison.
  if (!p) return lines;
  char buf[4096];
  while (std::fgets(buf, sizeof buf, p)) {
    std::string line(buf);
    if (!line.empty() && line.back() == '\n') line.pop_back();
    lines.push_back(line);
  }
  pclose(p);
  return lines;
}

// Most tests build a dialog directly over a small table of two lines, choose an action with select
// and carry it out with accept; the scripted ui records the reports and messages that result. The
// dialogs are handed table_ by reference and ctx with its file names: the A3 export writes to
// kquaxls, the A4 export to ketquaxls with ".xls" added.
class OutputDialogs : public testing::TotalsWorkspace {
 protected:
  OutputDialogs() {
    testing::write_table(host(ctx.paths.pdata_program / "Lines.dbf"),
                         {{"ten", 'C', 20, 0}, {"so", 'N', 8, 0}},
                         {{"Dòng một", "12"}, {"Dòng hai", "3"}});
    // The table is opened here and not in an initializer because its file has to be written first.
    table_.emplace(
        std::move(dbf::Table::open(host(ctx.paths.pdata_program / "Lines.dbf"))).value());
    ctx.tenbieuin = "Biểu 01B: In tổng hợp theo điều luật";
    ctx.ketquaxls = "C:\\huyen\\K362_09\\XLS\\B01CH";
    ctx.kquaxls = "C:\\huyen\\K362_09\\XLS\\B01BH_DL.xls";
  }
  // The order {2, 1} puts record 2, "Dòng hai", first, so a test can tell the order handed over
  // from the order stored.
  OutputDialog a3(const std::string& proposed, const std::string& kind, const std::string& form) {
    return OutputDialog::in_a3_excel(ctx, ui, *table_, {2, 1}, proposed, kind, form);
  }
  std::optional<dbf::Table> table_;  // two lines of text and number, handed over in any order
};

// Runs the whole command, not a dialog alone. One dialog has to serve both actions: accept carries
// out the preview and leaves it open for the export, which the event list confirms with a single
// "dialog".
TEST_F(OutputDialogs, PreviewThenExportThenLeave_InOneDialogOfTheArticleTotals) {
  choose_form("01A");
  write_data("01A", {record("01", "93", 7, 1), record("02", "96", 2)});
  auto shown = expect_a3(ui, [](OutputDialog& d) {
    EXPECT_EQ(d.selected(), OutputAction::Preview);
    d.accept();
    d.select(OutputAction::Export);
    d.accept();
    EXPECT_FALSE(d.closed());
  });

  in_tonghop_dieuluat(ctx, ui);

  ASSERT_TRUE(shown->opened);
  std::vector<std::string> kinds;
  for (const auto& e : ui.events()) kinds.push_back(e.kind);
  // The "stop" is the message naming the exported file, not an error.
  EXPECT_THAT(kinds, ElementsAre("dialog", "preview", "stop"));
  EXPECT_THAT(ui.stops(), ElementsAre("Kết quả tệp Excel: C:\\huyen\\K362_09\\XLS\\B01AH_DL.xls"));

  ASSERT_EQ(ui.reports().size(), 1u);
  const auto& job = ui.reports()[0];
  EXPECT_EQ(job.layout_name, "B1A_DL");
  EXPECT_EQ(job.layout_file.filename(), "b1a_dl.html");  // found without regard to case
  EXPECT_EQ(job.values.at("tenbieuin"), "Biểu 01A: In tổng hợp theo điều luật");
  EXPECT_EQ(job.values.at("csodv"), "2 ĐV huyện.");
  EXPECT_EQ(job.values.at("ctbao"), " Cấp Huyện");
  EXPECT_EQ(job.values.at("tendv"), "Korvanta huyện Đông (05)");
  EXPECT_EQ(job.values.at("cong_2bl"), std::string(20, ' '));
  EXPECT_EQ(job.values.at("ngay"), "03");
  EXPECT_EQ(job.values.at("thang_ky"), "07");
  EXPECT_EQ(job.values.at("nam_ky"), "2009");
  ASSERT_EQ(job.rows.size(), 2u);
  // Article 96 was written second and comes first, so the order numbers are compared as numbers;
  // as text, "10" would precede "2".
  EXPECT_EQ(job.rows[0][1].text, "96");  // TT 2 before TT 10
  // Index 4 is c1, after DV, dl, ten_dl and TT; the 7 is what was written for article 93.
  EXPECT_EQ(job.rows[1][4].text, "7");
  EXPECT_TRUE(job.rows[1][4].number);

  const auto xls = host(files::LogicalPath(ctx.kquaxls));
  TH_SKIP_WITHOUT_LINUX_TOOLS();
  const auto rows = xls_rows(xls);
  // One heading row and one row for each of the two articles.
  ASSERT_EQ(rows.size(), 3u);
  EXPECT_THAT(rows[0], HasSubstr("DV|dl|ten_dl|TT|c1|c2|c3"));
  // TT is text and keeps its "2", while the figures are number cells and read back as "2.0" and
  // "0.0". The match is partial because more figure columns follow.
  EXPECT_THAT(rows[1], HasSubstr("02|96|Vô ý làm chết người|2|2.0|0.0"));
  EXPECT_THAT(rows[2], HasSubstr("01|93|Giết người|10|7.0|1.0"));
  // The command disposed of its table after the dialog.
  EXPECT_FALSE(std::filesystem::exists(host(ctx.pdata / "Cot.dbf")));
}

TEST_F(OutputDialogs, A3ChoosesTheLayoutOfKindAndForm_ElseTheProposal) {
  struct Case {
    const char* kind;
    const char* form;
    const char* proposed;
    const char* chosen;
  };
  // For a kind and form with a layout of their own the proposal has no effect, even "anything".
  // Form 01C with DieuLuat and the blank kind have none, so there the proposal comes back
  // unchanged.
  for (const Case& c :
       {Case{"DieuLuat", "01B", "B1A_DL", "B1B_DL"}, Case{"DieuLuat", "01B", "anything", "B1B_DL"},
        Case{"Chuong", "07", "x", "B7_ch_nh_TongDV"}, Case{"Nhom", "01A", "x", "B1A_ch_nh_tongdv"},
        Case{"Nhom", "10", "x", "B10_ch_nh_TongDV"},
        Case{"DieuLuat", "01C", "B1C_Chung", "B1C_Chung"},
        Case{"  ", "01A", "rptTBaoLoi", "rptTBaoLoi"}}) {
    EXPECT_EQ(a3_layout(c.kind, c.form, c.proposed), c.chosen) << c.kind << " " << c.form;
  }
  // The same choice seen through a dialog: B1A_DL is proposed, but form 01B makes the preview use
  // B1B_DL.
  auto dialog = a3("B1A_DL", "DieuLuat", "01B");
  dialog.accept();
  ASSERT_EQ(ui.reports().size(), 1u);
  EXPECT_EQ(ui.reports()[0].layout_name, "B1B_DL");
  EXPECT_EQ(ui.reports()[0].rows[0][0].text, "Dòng hai");  // the order handed over
}

TEST_F(OutputDialogs, MissingLayoutFileIsAStopMessageNamingIt) {
  // The workspace holds no B4A_DL.html. The preview then has to end in the message, with no report
  // passed on and the dialog still open for another choice.
  auto dialog = a3("B4A_DL", "DieuLuat", "04A");
  dialog.accept();
  EXPECT_THAT(ui.stops(), ElementsAre("Không có tệp C:\\huyen\\K362_09\\Reports\\B4A_DL.html!"));
  EXPECT_TRUE(ui.reports().empty());
  EXPECT_FALSE(dialog.closed());
}

TEST_F(OutputDialogs, PrintAsksForThePrinter_CancelPrintsNothing) {
  auto dialog = a3("B1B_DL", "DieuLuat", "01B");
  dialog.select(OutputAction::Print);
  // The answers are queued and used in turn, so the first accept is cancelled and the second
  // confirmed. No pending step at the end shows that the printer was asked for both times, and a
  // cancel brings no message.
  ui.answer_print(false);
  ui.answer_print(true);
  dialog.accept();
  dialog.accept();
  EXPECT_EQ(ui.pending_steps(), 0u);
  EXPECT_TRUE(ui.stops().empty());
}

TEST_F(OutputDialogs, ExportReplacesTheFileEachTime) {
  const auto xls = host(files::LogicalPath(ctx.kquaxls));
  // The file in the way is plain text, so an export that tried to open or extend it as a workbook
  // would fail.
  std::ofstream(xls) << "not a workbook";
  auto dialog = a3("B1B_DL", "DieuLuat", "01B");
  dialog.select(OutputAction::Export);
  dialog.accept();
  dialog.accept();
  EXPECT_THAT(ui.stops(), ElementsAre("Kết quả tệp Excel: C:\\huyen\\K362_09\\XLS\\B01BH_DL.xls",
                                      "Kết quả tệp Excel: C:\\huyen\\K362_09\\XLS\\B01BH_DL.xls"));
  TH_SKIP_WITHOUT_LINUX_TOOLS();
  // Two exports leave one heading and two rows, so nothing was appended; the rows follow the order
  // {2, 1}.
  EXPECT_THAT(xls_rows(xls), ElementsAre("ten|so", "Dòng hai|3.0", "Dòng một|12.0"));
}

TEST_F(OutputDialogs, A4ExportsToTheBaseNameAndLeavesThePathInKquaxls) {
  // ketquaxls ends in B01CH without an extension, and the export makes B01CH.xls of it. The
  // B01BH_DL.xls set in the constructor must be replaced in kquaxls, since callers find the file
  // there.
  auto dialog = OutputDialog::xem_in_a4_excel(ctx, ui, *table_, {1, 2}, "B1C_Chung", "Biểu 1C");
  EXPECT_EQ(dialog.label(), "Biểu 1C");
  dialog.select(OutputAction::Export);
  dialog.accept();
  EXPECT_EQ(ctx.kquaxls, "C:\\huyen\\K362_09\\XLS\\B01CH.xls");
  EXPECT_THAT(ui.stops(), ElementsAre("Kết quả tệp Excel: C:\\huyen\\K362_09\\XLS\\B01CH.xls"));
  EXPECT_TRUE(std::filesystem::exists(host(files::LogicalPath(ctx.kquaxls))));
}

TEST_F(OutputDialogs, PartIAExportIsTheCallersOwn) {
  int exports = 0;
  // The callback stands in for the report's own export. It has to run once per accept, and the
  // dialog adds no message of its own.
  auto dialog = OutputDialog::inphan1a_a4_excel(ctx, ui, *table_, {1, 2}, "LN1A", "cấp Huyện",
                                                [&](session::Context&, ui::Ui&) { ++exports; });
  dialog.select(OutputAction::Export);
  dialog.accept();
  EXPECT_EQ(exports, 1);
  EXPECT_TRUE(ui.stops().empty());
}

TEST_F(OutputDialogs, EachDialogHasItsNameCaptionAndOptions) {
  struct Case {
    OutputDialog dialog;
    const char* name;
    const char* caption;
    const char* prompt;
    std::vector<std::string> keys;  // access key of each option
  };
  // An empty key stands for an option without an access key, as the A4 export has, whereas
  // frm_xem_in has two options and no export. The empty orders do no harm because none of these
  // dialogs is accepted.
  const Case cases[] = {
      {a3("B1B_DL", "DieuLuat", "01B"),
       "in-a3_excel",
       "Xem/In biểu cỡ A3",
       "Chọn điều khiển:",
       {"H", "k", "T"}},
      {OutputDialog::xem_in_a4_excel(ctx, ui, *table_, {}, "LN3A", "Phần IIIA - Liên ngành"),
       "xem_in_a4-excel",
       "Xem/In biểu A4",
       "Lựa chọn:",
       {"H", "k", ""}},
      {OutputDialog::inphan1a_a4_excel(ctx, ui, *table_, {}, "LN1A", "cấp Tỉnh", {}),
       "inphan1a_a4-excel",
       "Xem/In biểu A4",
       "Lựa chọn:",
       {"H", "k", ""}},
      {OutputDialog::frm_xem_in(ctx, ui, *table_, {}, "rptTBaoLoi", "  "),
       "frm_xem_in",
       "Xem/In biểu",
       "Lựa chọn:",
       {"H", "k"}},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(c.dialog.dialog_name(), c.name);
    EXPECT_EQ(c.dialog.caption(), c.caption);
    EXPECT_EQ(c.dialog.prompt(), c.prompt);
    std::vector<std::string> keys;
    for (const auto& o : c.dialog.options()) keys.push_back(o.access_key);
    EXPECT_EQ(keys, c.keys) << c.name;
    EXPECT_EQ(c.dialog.options()[0].text, "Hãy cho xem");
    EXPECT_EQ(c.dialog.selected(), OutputAction::Preview);
  }
  // The A3 dialog takes its label from ctx.tenbieuin; the other dialogs are given theirs as an
  // argument.
  EXPECT_EQ(cases[0].dialog.label(), "Biểu 01B: In tổng hợp theo điều luật");
  auto preview_print = OutputDialog::frm_xem_in(ctx, ui, *table_, {}, "rptTBaoLoi", "  ");
  // Selecting an action the dialog does not offer leaves the selection as it was, here on the
  // preview.
  preview_print.select(OutputAction::Export);
  EXPECT_EQ(preview_print.selected(), OutputAction::Preview);
}

// The "Biểu số" box of a print names the form, or both forms where the
// relation check compares 01A with 01B.
TEST(LayoutValues, TheFormBoxIsTheFormOrThePairOfTheRelationCheck) {
  struct Case {
    const char* sobieu;
    const char* bieu;
    const char* box;
  };
  // sobieu decides the box, even where bieu names another single form: 01B with 01A gives 01B. The
  // pair "01A - 01B" in bieu takes its place, and "07 " is trimmed to "07".
  for (const Case& c : {Case{"01B", "01A", "01B"}, Case{"01C", "01C", "01C"},
                        Case{"01A", "01A - 01B", "01A - 01B"}, Case{"07 ", "    ", "07"}}) {
    session::Context ctx{files::Workspace(std::filesystem::temp_directory_path())};
    ctx.sobieu = c.sobieu;
    ctx.bieu = c.bieu;
    const auto values = layout_values(ctx, std::chrono::year_month_day{});
    EXPECT_EQ(values.at("form_box"), c.box) << c.sobieu << " / " << c.bieu;
  }
}

}  // namespace
}  // namespace th::output
