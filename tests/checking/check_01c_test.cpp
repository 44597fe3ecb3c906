// Form 01C's column checks: the record check pass kt_cot_1c, the dialog
// kt_sua_cot_1c and its listing, the command around them and the browse of
// every record.
#include "checking/browse_commands.h"
#include "checking/browse_model.h"
#include "checking/check_command.h"
#include "checking/check_dialog_fixture.h"
#include "checking/error_listing.h"

namespace th::checking {
namespace {

using Model = CheckCorrectModel;
using Rows = std::vector<std::string>;
using Listing = Model::Listing;

// Every 01C rule opens with a condition of 26 characters that is never shown.
const std::string kHidden = ".NOT.EMPTY(dl_sele1) .AND.";
// A rule of exactly those 26 characters: true for the record, shown as nothing.
const std::string kBare = "c3 > 50 .AND. c3 < 1000000";

// Puts the hidden 26 characters in front, so what is displayed from the 27th on is exactly the
// argument: rule_01c("c1>11") is shown as "c1>11".
std::string rule_01c(const std::string& shown) {
  return kHidden + shown;
}

// Fixture for form 01C. A test lays out rules and records with write_01c, queues one script for
// each time the dialog is to open, and then starts the command with run_01c; stored() reads back
// what the data file holds afterwards. The scripts have to be queued before the command starts,
// since it opens the dialogs while it runs.
class Check01C : public CheckDialogTest {
 protected:
  void write_01c(std::vector<std::string> rules, std::vector<test::DataRow> rows) {
    write(std::move(rules), std::move(rows), "01C");
  }
  void expect_run_01c(const Run& run) { expect_run(run, "kt_sua_cot_1c"); }
  void run_01c() {
    kiemtra_cot_01c(ctx, ui);
    // A script left over means a dialog the command was expected to open did not appear.
    EXPECT_EQ(ui.pending_steps(), 0u);
  }
};

// kt_cot_1c on one record, by itself in its data file.
struct PassCase {
  // Also the suffix of the test's name, so it must be unique and alphanumeric, without blanks.
  const char* name;
  test::DataRow row;
  int code;  // after the record check pass and the duplicate pass
};

class RecordCheck01C : public Check01C, public ::testing::WithParamInterface<PassCase> {};

TEST_P(RecordCheck01C, RaisesButNeverLowers) {
  const PassCase& c = GetParam();
  write_01c({rule_01c("c1>c2"), kBare}, {c.row});
  // A competence flag 0 in the line list is no error: 01C has no such test.
  test::write_text_table(root.host("C:\\huyen\\K362_09\\SysData\\Dong_1C.dbf"),
                         {"sttdong:3", "ten", "Tq_Huyen:N"},
                         {{"01", "x", "1"}, {"02", "y", "0"}, {"25a", "z", "0"}});
  const auto session = check(ctx, ui);
  ASSERT_TRUE(session);
  EXPECT_EQ(test::read_codes(data), std::vector<int>{c.code});
  EXPECT_TRUE(ui.messages().empty());
}

// For the two rules: c1=5 and c2=1 satisfy the first, c3=60 satisfies the bare one, and the rows
// without figures satisfy neither.
INSTANTIATE_TEST_SUITE_P(
    Cases, RecordCheck01C,
    ::testing::Values(PassCase{"CorrectStaysClean", {"05", "01", 0}, 0},
                      PassCase{"CorrectedKeepsItsCode", {"05", "01", 1}, 1},
                      PassCase{"RuleRaises", {"05", "01", 0, false, {5, 1, 0}}, 1},
                      PassCase{"TheBareRuleRaises", {"05", "01", 0, false, {0, 0, 60}}, 1},
                      PassCase{"UnknownUnitRaises", {"06", "01", 0}, 1},
                      PassCase{"UnknownLineRaises", {"05", "07", 0}, 1},
                      PassCase{"LineComparedWithoutRegardToCase", {"05", "25A", 0}, 0},
                      PassCase{"NoCompetenceTest", {"05", "02", 0}, 0},
                      PassCase{"SkipMarkKept", {"05", "07", 2}, 2},
                      PassCase{"MarkedForDeletionCheckedLikeOthers", {"05", "07", 0, true}, 1}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(Check01C, TheDialogShowsTwelveColumnsSevenLabelsAndTheRulesFromTheir27thCharacter) {
  std::vector<std::string> rules;
  // Eight rules, "c1>11" to "c1>18", one more than the dialog has labels for.
  for (int k = 1; k <= 8; ++k) rules.push_back(rule_01c("c1>" + std::to_string(10 + k)));
  rules[1] = kBare;
  // c1=20 satisfies all the c1 rules and c3=60 the bare one, so label 2 is shown even though its
  // caption is empty.
  write_01c(rules, {{"05", "01", 0, false, {20, 0, 60}}});
  expect_run_01c([](Model& m) {
    EXPECT_EQ(m.grid().column_count(), 12);
    EXPECT_EQ(m.grid().caption(1), "STTDòng");
    EXPECT_EQ(m.grid().caption(11), "Cột 10");
    EXPECT_STREQ(m.article_label(), "STT.Dòng");
    EXPECT_STREQ(m.search_article_label(), "STT. Dòng");
    EXPECT_EQ(m.rule_label_count(), 7);
    EXPECT_EQ(m.rule_caption(1), "c1>11");
    EXPECT_EQ(m.rule_caption(2), "") << "26 characters: nothing left to show";
    EXPECT_TRUE(m.rule_label_shown(2));
    EXPECT_STREQ(m.view_options()[1].text, "Giới hạn");
    EXPECT_STREQ(m.buttons()[0].caption, "&1. Loại bỏ ");
    m.leave();
  });
  run_01c();
  EXPECT_EQ(ctx.ctbao, "Kiểm tra - Hiệu chỉnh số liệu biểu 01C -  6/09 - Cấp Huyện");
}

TEST_F(Check01C, ACorrectedCodeOfOneShowsUntilTheCursorArrivesOnIt) {
  // The first record satisfies no rule but comes with a stored 1, which the pass does not lower;
  // the second is wrong by 5>1. Both are therefore in the opening view.
  write_01c({rule_01c("c1>c2")}, {{"05", "01", 1}, {"05", "02", 0, false, {5, 1, 0}}});
  expect_run_01c([](Model& m) {
    EXPECT_EQ(rows_of(m), (Rows{"05/01", "05/02"})) << "kept at 1 by the pass";
    // Opening the dialog on this row did not recheck it; moving to another of its cells does, and
    // with code 0 it drops out of the view.
    m.change_cell(0, 2);
    EXPECT_EQ(rows_of(m), (Rows{"05/02"})) << "the row check gives it 0";
    m.leave();
  });
  run_01c();
  EXPECT_EQ(stored(), (Rows{"05/01:0", "05/02:1"}));
}

TEST_F(Check01C, ALineCellGetsItsLeadingZeroAndAFoundLineHidesTheErrorLabel) {
  // Both records are errors, but of different kinds: 07 is an unknown line, while 25a is a known
  // line that breaks a rule. The label follows the line, not the code.
  write_01c({rule_01c("c1>c2")}, {{"05", "07", 0}, {"05", "25a", 0, false, {5, 1, 0}}});
  expect_run_01c([](Model& m) {
    EXPECT_TRUE(m.article_error_shown()) << "line 07 is not in Dong_1C.dbf";
    m.change_cell(1, 2);
    EXPECT_FALSE(m.article_error_shown()) << "25a is";
    EXPECT_TRUE(m.set_cell(0, 1, "2"));
    EXPECT_EQ(m.cell_text(0, 1), "02");
    EXPECT_TRUE(m.set_cell(1, 1, "25a"));
    EXPECT_EQ(m.cell_text(1, 1), "25a") << "three characters stay as they are";
    m.set_search_article("7");
    EXPECT_EQ(m.search_article(), "07");
    m.set_search_unit("5");
    EXPECT_EQ(m.search_unit(), "05");
    m.leave();
  });
  run_01c();
}

TEST_F(Check01C, TheListingShowsRulesFromTheir27thCharacterInTextsOf100) {
  // This text has 49 characters and b has 52. Joined by the 6 of "  ;;  " they make 107, so the
  // last 7 are cut off to fit 100.
  const std::string a = "c1>c2" + std::string(" .AND. c1>0") + " .AND. c1>0 .AND. c1>0 .AND. c1>0";
  const std::string b = "c1>0 .AND. c2>=0 .AND. c2>=0 .AND. c2>=0 .AND. c2>=0";
  write_01c({rule_01c(a), rule_01c(b), kBare, rule_01c("c1<>c3")},
            {{"05", "01", 0, false, {5, 1, 60}}, {"05", "09", 0}});
  std::vector<std::string> lines;
  int width = 0;
  expect_run_01c([](Model& m) {
    m.enter_page_two();
    m.print_listing(Listing::AllErrors);
    m.leave_page_two();
  });
  // Opens while the first script is still inside print_listing. Width and lines are copied out
  // here because the dialog's table is at hand only during this step.
  ui.expect_dialog("frm_xem_in", [&](ui::DialogModel& d) {
    const auto& t = dynamic_cast<output::OutputDialog&>(d).table();
    width = t.fields()[t.field("cot3")].length;
    for (const auto r : dynamic_cast<output::OutputDialog&>(d).order())
      lines.push_back(text::tcvn3_to_utf8(text::trim(t.raw(r, 2))));
  });
  run_01c();
  EXPECT_EQ(width, 100);
  EXPECT_EQ(lines, (Rows{"--------  Kiểm tra mọi lỗi. --------", (a + "  ;;  " + b).substr(0, 100),
                         ";;  c1<>c3", "Mã ĐL", "Kết thúc kiểm tra sai mã, sai số liệu."}));
  EXPECT_EQ(ctx.chitieu2, "Điều luật") << "given back when the command ends";
}

TEST_F(Check01C, AListingThatFoundNothingCongratulatesWithAComma) {
  write_01c({rule_01c("c1>c2")}, {{"05", "01", 0}});
  std::string heading;
  expect_run_01c([&](Model& m) {
    // Caught during the run, because the command puts the former text back when it ends.
    heading = ctx.chitieu2;
    m.enter_page_two();
    m.print_listing(Listing::AllErrors);
    m.leave_page_two();
  });
  run_01c();
  EXPECT_EQ(heading, "STT.Dòng");
  EXPECT_EQ(ui.stops(), Rows{"Chúc mừng bạn, dữ liệu không có lỗi!"});
}

TEST_F(Check01C, AfterTheLoopOneCharacterUnitCodesArePadded) {
  write_01c({rule_01c("c1>c2")}, {{"5", "01", 0, false, {5, 1, 0}}, {"05", "7", 0}});
  expect_run_01c([](Model& m) { m.leave(); });
  run_01c();
  EXPECT_EQ(stored(), (Rows{"05/01:1", "05/7:1"})) << "line numbers are left alone";
}

TEST_F(Check01C, WithoutItsRuleTableTheCommandEndsBeforeTheNormalisation) {
  // The unit code is a single character on purpose: it would be padded if the normalisation were
  // reached, so finding "5" afterwards shows that it was not.
  write_01c({}, {{"5", "01", 0}});
  run_01c();
  EXPECT_EQ(ui.stops(), Rows{"Không có tệp C:\\huyen\\K362_09\\SysData\\QT_cot_1C.dbf!"});
  EXPECT_EQ(stored(), (Rows{"5/01:0"}));
  EXPECT_EQ(ctx.chitieu2, "Điều luật");
}

// A list of records to remove that a killed run left is erased before the
// first run, as the check of 01A does: leaving through page 2 removes nothing.
TEST_F(Check01C, ALeftoverExitListRemovesNothing) {
  write_01c({rule_01c("c1>c2")}, {{"05", "01", 1, false, {5, 1, 0}}, {"05", "02", 0}});
  const auto list = root.host(ctx.paths.tepbgxoa.str());
  auto t = dbf::Table::create(list, {{"sobg", 'N', 10, 0}, {"tepdulieu", 'C', 100, 0}});
  // Record numbers start at 1 and field numbers at 0: this puts record 1 on the list, and the next
  // line ties the list to this very data file.
  t->set_number(t->append_blank(), 0, 1);
  t->set_text(1, 1, "C:\\huyen\\B01C_09\\Data\\H01C0609.F05");
  // Closed before the command runs, so the command meets a finished list and not one still held
  // open here.
  t->close();
  expect_run_01c([](Model& m) {
    m.enter_page_two();
    m.leave_page_two();
  });
  run_01c();
  // Record 1 was on the list and is still there, so the list was not applied.
  EXPECT_EQ(stored(), (Rows{"05/01:1", "05/02:0"}));
  EXPECT_FALSE(std::filesystem::exists(list));
}

TEST_F(Check01C, RemovingOneOfTwoRepeatedLinesLeavesTheOtherClean) {
  // Both records of 05/01 are correct in themselves and are errors only through each other.
  write_01c({rule_01c("c1>c2")}, {{"05", "01", 0}, {"05", "02", 0}, {"05", "01", 0}});
  expect_run_01c([](Model& m) {
    m.choose_view(Model::View::Duplicates);
    EXPECT_EQ(rows_of(m), (Rows{"05/01", "05/01"}));
    m.remove_current();
  });
  // Removing a record closes the dialog and the command runs its checks again, which needs this
  // second script. The remaining 05/01 has no twin now, so its code falls back to 0 and the view
  // is empty.
  expect_run_01c([](Model& m) {
    EXPECT_EQ(m.row_count(), 0u);
    m.leave();
  });
  run_01c();
  // The first of the twins went: 05/02 now stands ahead of the 05/01 that was third.
  EXPECT_EQ(stored(), (Rows{"05/02:0", "05/01:0"}));
}

TEST_F(Check01C, BrowseOrdersByUnitAndLinePadsEveryRecordAndRemovesTheMarked) {
  // No rules are written, and the browse does without them, unlike the check.
  write_01c({}, {{"5", "2", 0}, {"05", "01", 0}, {"05", "1", 0}, {"04", "25a", 0}});
  Rows shown;
  ui.expect_dialog("browse_kt", [&](ui::DialogModel& d) {
    auto& m = dynamic_cast<BrowseModel&>(d);
    EXPECT_EQ(m.grid().column_count(), 12);
    EXPECT_EQ(m.grid().caption(1), "STTDòng");
    // Read while the dialog is open, when the codes are still unpadded; the padding shows in
    // stored() afterwards.
    for (std::size_t i = 0; i < m.row_count(); ++i)
      shown.push_back(m.cell_text(i, 0) + "/" + m.cell_text(i, 1));
    m.set_deleted(1, true);  // 05/01
  });
  hieuchinh_moi_banghi_01c(ctx, ui);
  EXPECT_EQ(ui.pending_steps(), 0u);
  // By the trimmed unit followed directly by the trimmed line: "0425a",
  // "0501", "051", "52".
  EXPECT_EQ(shown, (Rows{"04/25a", "05/01", "05/1", "5/2"}));
  // In file order, not in the order shown: record 1 became 05/02, record 2 was removed, record 3
  // became 05/01 and record 4 needed no padding.
  EXPECT_EQ(stored(), (Rows{"05/02:0", "05/01:0", "04/25a:0"}));
}

}  // namespace
}  // namespace th::checking
