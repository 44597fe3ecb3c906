// The check command up to its dialog, over a whole small workspace.
#include "checking/check_command.h"

#include <gtest/gtest.h>

#include "checking/check_fixtures.h"
#include "platform/ui/scripted_ui.h"

namespace th::checking {
namespace {

// Runs check() over a small workspace written to a temporary folder. A test lays out form, rules
// and records with write(), calls check(), and then looks at the returned session, the messages
// and the codes now in the data file. When a file, the rules or the records are lacking, check()
// gives no session and tells the user why.
class CheckCommand : public ::testing::Test {
 protected:
  test::TempRoot root;
  session::Context ctx{root.workspace()};
  ui::ScriptedUi ui;

  std::filesystem::path write(const test::CheckWorkspace& ws) {
    // The context must name the same form as the files written, since check() finds its tables by
    // it.
    ctx.sobieu = ws.form;
    return ws.write(root);
  }
};

TEST(RuleTableChoice, ByTheTrimmedFormNumberExactly) {
  session::Context ctx{files::Workspace("/tmp")};
  // Blanks on either side are ignored, but case and the leading zero count: "01a" and "1A" find no
  // table. An empty name stands for no result.
  const std::vector<std::pair<std::string, std::string>> cases = {
      {"01A", "QT1A.dbf"}, {"01B ", "QT1B.dbf"}, {"07", "QT07.dbf"}, {" 09", "QT09.dbf"},
      {"01C", ""},         {"1A", ""},           {"01a", ""},        {"*", ""}};
  for (const auto& [form, table] : cases) {
    ctx.sobieu = form;
    const auto got = rule_table_of(ctx);
    EXPECT_EQ(got ? got->filename() : "", table) << form;
  }
}

TEST_F(CheckCommand, BothPassesAreWrittenToTheDataFile) {
  const auto path = write({"01A",
                           {"c1>c2", "c3 > 100"},
                           {{"05", "93", 0, false, {5, 1, 0}},  // rule 1: 1, then duplicate: 4
                            {"05", "104", 1},                   // correct: 0
                            {"05", "12", 0},                    // outside competence: 1
                            {"05", "93", 0},                    // correct duplicate: 3
                            {"06", "139A", 0},                  // unit unknown: 1
                            {"05", "139a", 5, true}}});         // alone now: 2
  auto session = check(ctx, ui);
  ASSERT_TRUE(session);
  EXPECT_TRUE(ui.messages().empty());
  // Records 1 and 4, both 05/93. A twin's code is its own plus 3, so 1 becomes 4 and 0 becomes 3;
  // the stored 5 of a record that is alone now goes back to 2.
  EXPECT_EQ(session->sobglap, 2u);
  EXPECT_EQ(test::read_codes(path), (std::vector<int>{4, 0, 1, 3, 1, 2}));
  // Record numbers by unit and then article, with 93 ahead of 104 and the twins side by side; the
  // record of unit 06 comes last.
  EXPECT_EQ(session->order, (std::vector<std::uint32_t>{3, 1, 4, 2, 6, 5}));
  // The table is buffered, so this shows that the new codes were already written out and not left
  // waiting in memory.
  EXPECT_FALSE(session->data.dirty());
  EXPECT_EQ(session->data.mode(), dbf::Mode::Buffered);
  EXPECT_EQ(ctx.cap, "2. Cấp Huyện");
  EXPECT_EQ(ctx.bieu, "01A");
  EXPECT_EQ(ctx.ctbao, "Kiểm tra - Hiệu chỉnh số liệu biểu 01A -  6/09 - Cấp Huyện");
  EXPECT_EQ(ctx.cctbao, "Kiem tra - Hieu chinh so lieu bieu 01A -  6/09 - Cấp Huyện");
  EXPECT_EQ(ctx.rules.soqt, 2);
}

TEST_F(CheckCommand, AMissingDataFileEndsTheCommandWithItsPath) {
  write({"01A", {"c1>c2"}, {}, true});
  EXPECT_FALSE(check(ctx, ui));
  EXPECT_EQ(ui.stops(),
            std::vector<std::string>{"Không có tệp C:\\huyen\\B01A_09\\Data\\H01A0609.F05!"});
}

TEST_F(CheckCommand, WithoutRulesTheRuleTableIsNamedAndTheFileUntouched) {
  // The one rule is blank, which counts as having no rule table. The stored 1 shows whether the
  // passes touched the file.
  const auto path = write({"07", {"   "}, {{"05", "93", 1}}});
  EXPECT_FALSE(check(ctx, ui));
  EXPECT_EQ(ui.stops(),
            std::vector<std::string>{"Không có tệp C:\\huyen\\K362_09\\SysData\\QT07.dbf!"});
  EXPECT_EQ(test::read_codes(path), std::vector<int>{1});
}

TEST_F(CheckCommand, AnEmptyDataFileEndsWithAWaitMessage) {
  // Rules are present but no records, so the command gets past the rule table and stops at the
  // data.
  write({"09", {"c1>c2"}, {}});
  EXPECT_FALSE(check(ctx, ui));
  ASSERT_EQ(ui.events().size(), 1u);
  EXPECT_EQ(ui.events()[0].kind, "wait");
  EXPECT_EQ(ui.events()[0].text, "Tệp dữ liệu rỗng!");
  EXPECT_EQ(ui.events()[0].seconds, 2);
  EXPECT_TRUE(ctx.thoat);
}

TEST_F(CheckCommand, Form01CChecksLinesAndNeverLowersACode) {
  const auto path = write({"01C",
                           {"c1 > 9"},
                           {{"05", "01", 1},                     // correct, keeps 1
                            {"05", "07", 0},                     // line unknown: 1
                            {"05", "25A", 0},                    // correct line in capitals: 0
                            {"05", "02", 0, false, {10, 0, 0}},  // rule: 1, duplicate: 4
                            {"05", "02", 0}}});                  // duplicate: 3
  auto session = check(ctx, ui);
  ASSERT_TRUE(session);
  // Record 4 breaks the rule with 10 > 9 and has a twin, 1 + 3 = 4; record 5 is correct but
  // repeated, 0 + 3 = 3.
  EXPECT_EQ(test::read_codes(path), (std::vector<int>{1, 1, 0, 4, 3}));
  EXPECT_EQ(session->form.key_field(), "sttdong");
  EXPECT_EQ(ctx.bieu, "01C");
}

}  // namespace
}  // namespace th::checking
