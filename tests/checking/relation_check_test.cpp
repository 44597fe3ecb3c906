// The relation check 01A - 01B: the pair finder's messages, the lines of the
// listing in the viewer's order, and data files left byte for byte as they were.
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <fstream>
#include <sstream>

#include "checking/check_fixtures.h"
#include "checking/relation_check.h"
#include "checking/relation_dialog_model.h"
#include "output/output_dialog.h"
#include "platform/text/tcvn3.h"
#include "platform/text/xbase_text.h"
#include "platform/ui/scripted_ui.h"
#include "session/khoi_tao_bien.h"
#include "support/host.h"

namespace th::checking {
namespace {

namespace fs = std::filesystem;
using Lines = std::vector<std::string>;

// The first and last lines expected of each listing, in the form expect_listing builds: the
// heading has an empty unit and article, the closing line has 99 and 9999.
const std::string kHead = "||--------Cấp Huyện:  Kiểm tra quan he 1A - 1B --------";
const std::string kClosing = "99|9999|-------- Ket thuc kiểm tra quan he 1A - 1B --------";

// Each test writes both data files and the rule table into a temporary workspace, queues the
// dialogs it expects and then runs the command. The queued callbacks press the buttons and collect
// the listing, so expectations have to be set before run_command. The checks afterwards look at
// the collected lines, the messages, the bytes of the data files and what is left in the
// workspace.
class RelationCheckTest : public ::testing::Test {
 protected:
  // The period written here, month 6 of 2009, agrees with the 0609 in the names of the data files.
  RelationCheckTest() {
    const std::string sys = "C:\\huyen\\K362_09\\SysData\\";
    test::write_text_table(root.host(sys + "DotTKnay.dbf"), {"Thang_Nay:2", "Nam_Nay:4"},
                           {{"6", "2009"}});
    test::write_text_table(root.host("C:\\huyen\\chung_09\\User.dbf"),
                           {"madv:2", "tendv", "diadanh"}, {{"05", "Phong 5", "Ha Noi"}});
    ctx.sobieu = "01A";
  }

  fs::path file_01a() const { return root.host("C:\\huyen\\B01A_09\\Data\\H01A0609.F05"); }
  fs::path file_01b() const { return root.host("C:\\huyen\\B01B_09\\Data\\H01B0609.F05"); }

  // The two data files, of other widths of dl, and the relation rules.
  void write(const std::vector<test::DataRow>& a, const std::vector<test::DataRow>& b,
             const std::vector<std::string>& rules) {
    test::write_data_file(file_01a(), a, "dl", 5);
    test::write_data_file(file_01b(), b, "dl", 4);
    std::vector<std::vector<std::string>> rows;
    // Rules are numbered from 1 in the order given, blank ones included, so a message about rule 2
    // means rules[1].
    for (std::size_t i = 0; i < rules.size(); ++i)
      rows.push_back({std::to_string(i + 1), rules[i]});
    test::write_text_table(root.host("C:\\huyen\\K362_09\\SysData\\QT1A_1B.dbf"),
                           {"sothutu:N3", "qui_tac:120"}, rows);
  }

  // Queues the viewer's dialog; lines receives "cot1|cot2|cot3" in its order.
  void expect_listing(Lines& lines) {
    // The callback keeps a reference to lines and runs only when the viewer opens, so the caller's
    // vector has to live until run_command is done. The reference cast throws if another kind of
    // dialog arrives under this name.
    ui.expect_dialog("frm_xem_in", [&lines](ui::DialogModel& m) {
      auto& d = dynamic_cast<output::OutputDialog&>(m);
      EXPECT_EQ(d.layout_name(), "rptTBaoLoi");
      const auto& t = d.table();
      // Walks the records as the viewer orders them, not as they are stored, so the expected lines
      // also pin the sorting.
      for (const auto r : d.order()) {
        std::string line;
        // Each column is trimmed and turned from TCVN3 into UTF-8, so that it can be compared with
        // the literals of this source.
        for (int f = 0; f < 3; ++f)
          line += (f ? "|" : "") + text::tcvn3_to_utf8(text::trim(t.raw(r, f)));
        lines.push_back(line);
      }
    });
  }

  // The relation dialog, in which the user presses "1. In lỗi quan hệ 1A_1B"
  // presses times and leaves.
  void expect_relation_dialog(int presses = 1) {
    // presses is captured by value because the callback runs after this function has returned.
    ui.expect_dialog("frmkdongqhe_01a_01b", [presses](ui::DialogModel& m) {
      auto& d = dynamic_cast<RelationDialogModel&>(m);
      for (int i = 0; i < presses; ++i) d.press_print();
      d.press_leave();
    });
  }

  void run_command() {
    kiemtra_quanhe_01a_01b(ctx, ui);
    // A step still pending means that an expected dialog never opened; without this check, such a
    // test could pass with its callback never run.
    EXPECT_EQ(ui.pending_steps(), 0u);
  }

  // Nothing of the check's own is left in the workspace.
  std::vector<std::string> leftovers() const {
    // Searches the whole workspace, not one directory. Names are lower-cased first, so
    // FTBaoLoi.dbf or TAM1.DBF would be found as well.
    std::vector<std::string> out;
    for (const auto& e : fs::recursive_directory_iterator(root.path())) {
      const auto name = text::lower(e.path().filename().string());
      if (name == "ftbaoloi.dbf" || name.rfind("tam", 0) == 0 || name.ends_with(".idx"))
        out.push_back(e.path().string());
    }
    return out;
  }

  // root comes before ctx because members are initialised in the order of declaration and ctx
  // takes its workspace from root.
  test::TempRoot root;
  session::Context ctx{root.workspace()};
  ui::ScriptedUi ui;
};

TEST_F(RelationCheckTest, OneSidedPairsMeetZeros_EveryTrueRuleALine_DataFilesUntouched) {
  // In the rules a plain c1 is the field of 01B and a2.c1 that of 01A. For 05/93 that is 6 > 5,
  // the first rule. 05/104 meets two rules, 2 > 1 and 3 > 2, and so gets two lines. The one-sided
  // keys compare with 0: 3 > 0 for article 12, 4 > 0 for 139a.
  write({{"05", "93", 0, false, {5, 1, 0}},
         {"05", "104", 1, false, {2, 2, 0}},
         {"05", "12", 2, false, {3, 0, 0}}},  // only in 01A
        {{"05", "93", 0, false, {6, 0, 0}},
         {"05", "104", 4, false, {1, 3, 0}},
         {"05", "139a", 0, false, {4, 0, 0}}},  // only in 01B
        {"c1>a2.c1", "a2.c1>c1", "c2>a2.c2"});
  // Taken after write and before the command, so that a changed code or header byte would show.
  const std::string a_before = th::test::file_bytes(file_01a()),
                    b_before = th::test::file_bytes(file_01b());
  Lines lines;
  expect_relation_dialog();
  expect_listing(lines);
  run_command();
  // Shorter articles come first, so 93 stands before 104; the lines of one pair follow the order
  // of the rules.
  EXPECT_EQ(lines, (Lines{kHead, "05|12|a2.c1>c1", "05|93|c1>a2.c1", "05|104|a2.c1>c1",
                          "05|104|c2>a2.c2", "05|139a|c1>a2.c1", kClosing}));
  EXPECT_EQ(th::test::file_bytes(file_01a()), a_before);
  EXPECT_EQ(th::test::file_bytes(file_01b()), b_before);
  EXPECT_THAT(leftovers(), ::testing::IsEmpty());
}

TEST_F(RelationCheckTest, ARuleTrueForThreePairsGivesThreeLines_TwiceFromTheDialogAlike) {
  // The first rule holds for every pair, 2 > 1. The second compares 0 with 0 and adds no line.
  write({{"05", "93", 0, false, {1, 0, 0}},
         {"05", "104", 0, false, {1, 0, 0}},
         {"06", "93", 0, false, {1, 0, 0}}},
        {{"05", "93", 0, false, {2, 0, 0}},
         {"05", "104", 0, false, {2, 0, 0}},
         {"06", "93", 0, false, {2, 0, 0}}},
        {"c1>a2.c1", "c2>a2.c2"});
  Lines first, second;
  expect_relation_dialog(2);
  // The listings are queued in the order of the presses: the first press fills first, the next one
  // second.
  expect_listing(first);
  expect_listing(second);
  run_command();
  EXPECT_EQ(first, (Lines{kHead, "05|93|c1>a2.c1", "05|104|c1>a2.c1", "06|93|c1>a2.c1", kClosing}));
  // Equal listings show that the second press starts afresh and does not append to the lines of
  // the first.
  EXPECT_EQ(second, first);
}

TEST_F(RelationCheckTest, ARuleLongerThan80CharactersIsCutInTheListing) {
  // The rule starts with 8 characters and grows by 11 at a time up to 96, which fits the table's
  // 120. It is true for the pair, as 2 > 1 and 2 > 0, so it is certain to be listed.
  std::string rule = "c1>a2.c1";
  while (rule.size() < 95) rule += " .AND. c1>0";
  write({{"05", "93", 0, false, {1, 0, 0}}}, {{"05", "93", 0, false, {2, 0, 0}}}, {rule});
  Lines lines;
  expect_relation_dialog();
  expect_listing(lines);
  run_command();
  // Stops the test here if the count is wrong, since lines[1] would otherwise read past the end.
  ASSERT_EQ(lines.size(), 3u);
  // The first 80 characters hold six whole added conditions (8 + 66 = 74) and end after the .AND.
  // of the seventh.
  EXPECT_EQ(lines[1], "05|93|" + std::string(text::rtrim(rule.substr(0, 80))));
}

TEST_F(RelationCheckTest, ARuleAfterABlankEntryIsUsedLikeTheOthers) {
  // The first rule is false, 1 > 1, so the one line between heading and closing can only come from
  // the rule behind the blank entry, 2 > 1.
  write({{"05", "93", 0, false, {1, 1, 0}}}, {{"05", "93", 0, false, {1, 2, 0}}},
        {"c1>a2.c1", "", "c2>a2.c2"});
  Lines lines;
  expect_relation_dialog();
  expect_listing(lines);
  run_command();
  ASSERT_EQ(lines.size(), 3u);
  EXPECT_EQ(lines[1], "05|93|c2>a2.c2");
}

TEST_F(RelationCheckTest, EveryRuleFalseCongratulates_FaultyAndFailingRulesAreToldOnce) {
  // Equal values make the first rule false for both pairs. The second does not compile, and the
  // third divides by the zero c2 of 01A.
  write({{"05", "93", 0, false, {1, 0, 0}}, {"05", "104", 0, false, {1, 0, 0}}},
        {{"05", "93", 0, false, {1, 0, 0}}, {"05", "104", 0, false, {1, 0, 0}}},
        {"c1>a2.c1", "c1>>a2.c1", "c2/a2.c2>1"});
  // No viewer is queued: with no line to list, the congratulation takes its place.
  expect_relation_dialog();
  run_command();
  const auto stops = ui.stops();
  ASSERT_EQ(stops.size(), 3u);
  EXPECT_THAT(stops[0], ::testing::StartsWith("Công thức số 2 có lỗi"));
  // Division by zero on both pairs: not true there, told once with the count
  // and the first record in key order (article 104 before 93).
  EXPECT_THAT(stops[1], ::testing::StartsWith(
                            "Công thức số 3 không tính được ở 2 bản ghi, đầu tiên là bản ghi 2"));
  EXPECT_EQ(stops[2], "Chúc mừng bạn: dữ liệu không có lỗi!");
  EXPECT_THAT(leftovers(), ::testing::IsEmpty());
}

TEST_F(RelationCheckTest, ThePairFinderStopsBeforeAnythingIsWritten) {
  // The no_ flags name what is deleted after a complete set has been written, so each case lacks
  // just that one thing.
  struct Case {
    std::string what;
    const char* form;
    const char* level;
    bool no_01a, no_01b, no_rules_table;
    std::vector<std::string> rules;
    std::string message;
  };
  const std::string sys = "C:\\huyen\\K362_09\\SysData\\";
  // The message names the missing form and the level, and the level changes only the wording, not
  // the path. A table holding nothing but blank rules is told apart from a missing table.
  const std::vector<Case> cases{
      {"no 01A file",
       "01A",
       session::k::chuyen,
       true,
       false,
       false,
       {"c1>0"},
       "Không có tệp 01A cấp Huyện: C:\\huyen\\B01A_09\\Data\\H01A0609.F05!"},
      {"no 01A file, province level",
       "01A",
       session::k::ctinh,
       true,
       false,
       false,
       {"c1>0"},
       "Không có tệp 01A cấp Tỉnh: C:\\huyen\\B01A_09\\Data\\H01A0609.F05!"},
      {"no 01B file, from form 01B",
       "01B",
       session::k::chuyen,
       false,
       true,
       false,
       {"c1>0"},
       "Không có tệp 01B cấp Huyện: C:\\huyen\\B01B_09\\Data\\H01B0609.F05!"},
      {"no rule table",
       "01A",
       session::k::chuyen,
       false,
       false,
       true,
       {},
       "Không có tệp " + sys + "QT1A_1B.dbf!"},
      {"only blank rules",
       "01A",
       session::k::chuyen,
       false,
       false,
       false,
       {" ", ""},
       "Không có các qui tắc so sánh hai biểu 1A - 1B!"},
  };
  for (const auto& c : cases) {
    // Clears the data directories of the previous case; write then puts both files back before one
    // is taken away.
    fs::remove_all(root.path() / "B01A_09");
    fs::remove_all(root.path() / "B01B_09");
    write({{"05", "93"}}, {{"05", "93"}}, c.rules);
    if (c.no_01a) fs::remove(file_01a());
    if (c.no_01b) fs::remove(file_01b());
    if (c.no_rules_table) fs::remove(root.host(sys + "QT1A_1B.dbf"));
    // The messages are compared as a whole below, so those of earlier cases have to go first.
    ui.clear_events();
    ctx.sobieu = c.form;
    // The session is set up for the case's form and level before the pair finder is called
    // directly, without the relation dialog.
    session::khoi_tao_bien(ctx, c.level, c.form);
    prgqhe_01a_01b_1(ctx, ui, c.level);
    EXPECT_EQ(ui.messages(), Lines{c.message}) << c.what;
    EXPECT_EQ(ui.count("dialog"), 0u) << c.what;
    EXPECT_THAT(leftovers(), ::testing::IsEmpty()) << c.what;
  }
}

}  // namespace
}  // namespace th::checking
