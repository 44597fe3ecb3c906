// The error listings of page 2: their lines in the viewer's order, the codes
// they write, and the message of a listing that found nothing.
#include "checking/error_listing.h"
#include "checking/check_dialog_fixture.h"

namespace th::checking {
namespace {

using Model = CheckCorrectModel;
using Rows = std::vector<std::string>;
using Listing = Model::Listing;

// Page 2, one listing, then out.
DialogRun listing_run(Listing which) {
  // The listing is captured by value because the handler runs later, inside run_command(), when
  // this function has already returned.
  return [which](Model& m) {
    m.enter_page_two();
    m.print_listing(which);
    m.leave_page_two();
  };
}

TEST_F(CheckDialogTest, RuleTextsComeTwoToALineAndAUnitAfter99FollowsTheClosingLine) {
  write({"c1>0 ", "c2>0", "c3>0"}, {{"05", "93", 0, false, {1, 1, 1}},
                                    {"A1", "104", 0, false, {1, 1, 0}},
                                    {"05", "777", 2, false, {0, 0, 0}}});
  std::vector<std::string> lines;
  expect_run(listing_run(Listing::AllErrors));
  expect_listing(lines);
  run_command();
  EXPECT_EQ(lines,
            (Rows{"||--------  Kiểm tra mọi lỗi. --------", "05|93|c1>0  ;;  c2>0", "05|93|c3>0",
                  "05|777|Mã ĐL", "99|9999|Kết thúc kiểm tra sai mã, sai số liệu.", "a1|104|Mã ĐV",
                  "a1|104|c1>0  ;;  c2>0"}));
  EXPECT_EQ(stored(), (Rows{"05/93:1", "A1/104:1", "05/777:2"}));
  EXPECT_FALSE(ctx.fs.exists(listing_path(ctx))) << "erased after showing";
}

TEST_F(CheckDialogTest, TheRestrictedListingLeavesOutSkippedRecordsButNotDuplicates) {
  write({"c1>c2"},
        {{"05", "93", 2, false, {5, 1, 0}}, {"05", "104", 5, false, {5, 1, 0}}, {"05", "104", 0}});
  std::vector<std::string> lines;
  expect_run(listing_run(Listing::Restricted));
  expect_listing(lines);
  run_command();
  EXPECT_EQ(lines,
            (Rows{"||--------  Kiểm tra giới hạn bản ghi", "05|104|<-- Lặp bản ghi.",
                  "05|104|<-- Lặp bản ghi.", "99|9999|Kết thúc kiểm tra sai mã, sai số liệu."}));
  EXPECT_EQ(stored(), (Rows{"05/93:2", "05/104:5", "05/104:3"}));
}

TEST_F(CheckDialogTest, AListingThatFoundNothingCongratulates) {
  struct Case {
    std::string what;
    test::DataRow row;
    Listing listing;
  };
  const std::vector<Case> cases = {
      {"no error at all", {"05", "93", 0}, Listing::AllErrors},
      {"only a skipped error, restricted", {"05", "93", 2, false, {5, 1, 0}}, Listing::Restricted}};
  for (const auto& c : cases) {
    ui.clear_events();
    write({"c1>c2"}, {c.row});
    expect_run(listing_run(c.listing));
    run_command();
    EXPECT_EQ(ui.stops(), Rows{"Chúc mừng bạn: dữ liệu không có lỗi!"}) << c.what;
    EXPECT_EQ(stored(), (Rows{"05/93:" + std::to_string(c.row.loi)})) << c.what;
    EXPECT_FALSE(ctx.fs.exists(listing_path(ctx))) << c.what;
  }
}

TEST_F(CheckDialogTest, TheDuplicatesListingCutsItsHeadAt40Characters) {
  write({"c1>c2"}, {{"05", "93", 0}, {"05", "93", 0}, {"05", "104", 0}});
  std::vector<std::string> lines;
  expect_run(listing_run(Listing::Duplicates));
  ui.expect_dialog("frm_xem_in", [&lines](ui::DialogModel& m) {
    const auto& t = dynamic_cast<output::OutputDialog&>(m).table();
    EXPECT_EQ(t.fields()[t.field("cot3")].length, 40);
    const auto head = text::tcvn3_to_utf8(t.raw(1, t.field("cot3")));
    lines.push_back(head);
  });
  run_command();
  ASSERT_EQ(lines.size(), 1u);
  EXPECT_EQ(lines[0], " --------  Kiểm tra lặp bản ghi. -------");
}

TEST_F(CheckDialogTest, TheDuplicatesListingListsEveryMemberInKeyOrder) {
  write({"c1>c2"}, {{"05", "93", 0}, {"05", "104", 0}, {"05", "93", 0}});
  std::vector<std::string> lines;
  expect_run(listing_run(Listing::Duplicates));
  expect_listing(lines);
  run_command();
  EXPECT_EQ(lines, (Rows{"||--------  Kiểm tra lặp bản ghi. -------", "05|93|<-- Lặp bản ghi.",
                         "05|93|<-- Lặp bản ghi.", "99|9999|Kết thúc kiểm tra Lặp bản ghi."}));
}

// A rule that fails on a record is not true there: the record's other
// findings are listed, the rule's lines on the records it could be evaluated
// on, and the listing reports it once.
TEST_F(CheckDialogTest, ARuleThatFailsOnARecordIsListedWhereItHolds) {
  write({"c2 / c1 > 2", "c3>0"}, {{"05", "93", 0, false, {0, 5, 1}},
                                  {"05", "104", 0, false, {1, 5, 0}},
                                  {"05", "139a", 0, false, {0, 0, 0}}});
  std::vector<std::string> lines;
  expect_run(listing_run(Listing::AllErrors));
  expect_listing(lines);
  run_command();
  EXPECT_EQ(lines, (Rows{"||--------  Kiểm tra mọi lỗi. --------", "05|93|c3>0",
                         "05|104|c2 / c1 > 2", "99|9999|Kết thúc kiểm tra sai mã, sai số liệu."}));
  int reports = 0;
  for (const auto& stop : ui.stops()) reports += stop.find("Công thức số 1 ") == 0 ? 1 : 0;
  EXPECT_EQ(reports, 2) << "once by the check pass, once by the listing";
  EXPECT_EQ(stored(), (Rows{"05/93:1", "05/104:1", "05/139a:0"}));
}

// The listing takes what the check found where the records are as the check
// left them, and judges again what changed since: the codes the check wrote,
// where a rule reads them, and whatever was keyed in the grid.
TEST_F(CheckDialogTest, TheListingJudgesTheRecordsAsTheyStandWhenItRuns) {
  struct Case {
    std::string what;
    std::vector<std::string> rules;
    test::DataRow row;
    Run before_listing;
    std::string line;
  };
  const std::vector<Case> cases = {
      {"a rule reads the code the check raised",
       {"c1>0", "loi=1"},
       {"05", "93", 0, false, {1, 0, 0}},
       [](Model&) {},
       "05|93|c1>0  ;;  loi=1"},
      {"a figure keyed in the grid since",
       {"c1>5", "c2>0"},
       {"05", "93", 0, false, {0, 1, 0}},
       [](Model& m) { ASSERT_TRUE(m.set_cell(0, 2, "9")); },
       "05|93|c1>5  ;;  c2>0"},
  };
  for (const auto& c : cases) {
    write(c.rules, {c.row});
    std::vector<std::string> lines;
    expect_run([&c](Model& m) {
      c.before_listing(m);
      listing_run(Listing::AllErrors)(m);
    });
    expect_listing(lines);
    run_command();
    EXPECT_EQ(lines, (Rows{"||--------  Kiểm tra mọi lỗi. --------", c.line,
                           "99|9999|Kết thúc kiểm tra sai mã, sai số liệu."}))
        << c.what;
  }
}

TEST_F(CheckDialogTest, ALongPairOfRulesIsCutAt80Characters) {
  const std::string a = "c1>0 .and. " + std::string(40, ' ') + "c1<>1000";
  const std::string b = "c2>0 .and. c2<>1000";
  write({a, b}, {{"05", "93", 0, false, {1, 1, 0}}});
  std::vector<std::string> lines;
  expect_run(listing_run(Listing::AllErrors));
  expect_listing(lines);
  run_command();
  ASSERT_EQ(lines.size(), 3u);
  EXPECT_EQ(lines[1], "05|93|" + (a + "  ;;  " + b).substr(0, 80));
}

// The record check, the row check, the labels and the listing evaluate the
// same rules: every rule of the table, a blank one before it or a number past
// 19 notwithstanding, so none of them lowers a code another one raised.
TEST_F(CheckDialogTest, EveryConsumerOfTheRulesEvaluatesTheSameRules) {
  std::vector<std::string> past_19(20, "c1>1000");
  past_19.push_back("c2>100");
  const std::vector<std::pair<std::vector<std::string>, int>> cases = {
      {{"c1>100", "", "c2>100"}, 3}, {past_19, 21}};
  for (const auto& [rules, k] : cases) {
    write(rules, {{"05", "93", 0, false, {0, 200, 0}}});
    std::vector<std::string> lines;
    expect_run([k = k](Model& m) {
      EXPECT_TRUE(m.rule_label_shown(k)) << k;
      EXPECT_EQ(m.rule_caption(k).substr(0, 6), "c2>100") << k;
      m.change_cell(0, 2);
      EXPECT_EQ(rows_of(m), (Rows{"05/93"})) << "the row check keeps the code, rule " << k;
      EXPECT_TRUE(m.rule_label_shown(k)) << k;
      m.enter_page_two();
      m.print_listing(Listing::AllErrors);
      m.leave_page_two();
    });
    expect_listing(lines);
    ui.clear_events();
    run_command();
    EXPECT_EQ(lines, (Rows{"||--------  Kiểm tra mọi lỗi. --------", "05|93|c2>100",
                           "99|9999|Kết thúc kiểm tra sai mã, sai số liệu."}))
        << k;
    EXPECT_TRUE(ui.stops().empty()) << k;
    EXPECT_EQ(stored(), (Rows{"05/93:1"})) << k;
  }
}

// A rule that does not compile is told once per run of the driver, however
// many rows and listings evaluate it.
TEST_F(CheckDialogTest, ARuleThatDoesNotCompileIsReportedOncePerRun) {
  write({"c1 >", "c2>100"}, {{"05", "93", 0, false, {0, 200, 0}}, {"05", "104", 0}});
  std::vector<std::string> lines;
  expect_run([](Model& m) {
    m.change_cell(0, 2);
    m.change_cell(0, 3);
    m.enter_page_two();
    m.print_listing(Listing::AllErrors);
    m.back_to_page_one();
  });
  expect_listing(lines);
  expect_run([](Model& m) {
    m.change_cell(0, 2);
    m.leave();
  });
  run_command();
  std::size_t told = 0;
  for (const auto& stop : ui.stops()) told += stop.find("Công thức số 1 ") != std::string::npos;
  EXPECT_EQ(told, 2u) << "once in each of the two runs";
  EXPECT_EQ(stored(), (Rows{"05/93:1", "05/104:0"}));
}

}  // namespace
}  // namespace th::checking
