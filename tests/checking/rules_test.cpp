// Rule loading, rules evaluated one by one as the combined expression, and
// rules that cannot be used.
#include <gtest/gtest.h>

#include "checking/check_fixtures.h"
#include "checking/record_check.h"
#include "checking/rule_loading.h"
#include "checking/rule_set.h"
#include "platform/expr/expr.h"
#include "platform/expr/scope.h"
#include "platform/text/tcvn3.h"
#include "platform/text/xbase_text.h"
#include "platform/ui/scripted_ui.h"

namespace th::checking {
namespace {

const std::string kBlank30(30, ' ');

class Rules : public ::testing::Test {
 protected:
  test::TempRoot root;
  session::Context ctx{root.workspace()};
  ui::ScriptedUi ui;
  files::LogicalPath table{"C:\\huyen\\K362_09\\SysData\\QT1A.dbf"};

  void write_rules(const std::vector<std::string>& texts, int deleted = 0) {
    std::vector<std::vector<std::string>> rows;
    for (std::size_t i = 0; i < texts.size(); ++i) rows.push_back({std::to_string(i), texts[i]});
    const auto host = root.host(table.str());
    test::write_text_table(host, {"sothutu:N3", "qui_tac:60"}, rows);
    if (deleted) {
      auto t = dbf::Table::open(host);
      t->set_deleted(static_cast<std::uint32_t>(deleted), true);
    }
  }
};

TEST_F(Rules, ThreeRulesFillThreeEntriesUntrimmedInStoredOrder) {
  write_rules({"c1>c2", "", "c3<0"}, 1);
  ASSERT_TRUE(load_rules(ctx, ui, table));
  EXPECT_EQ(ctx.rules.soqt, 2);  // the record marked for deletion counts
  EXPECT_EQ(ctx.rules.arqui_tac[0], "c1>c2" + std::string(55, ' '));
  EXPECT_EQ(ctx.rules.arqui_tac[1], std::string(60, ' '));
  for (std::size_t k = 3; k < 25; ++k) EXPECT_EQ(ctx.rules.arqui_tac[k], kBlank30) << k;
  EXPECT_TRUE(ui.messages().empty());
}

TEST_F(Rules, ATableOfBlankTextsOrNoTableStopsWithTheTablesPath) {
  write_rules({"   ", ""});
  EXPECT_FALSE(load_rules(ctx, ui, table));
  EXPECT_EQ(ctx.rules.soqt, 0);
  std::filesystem::remove(root.host(table.str()));
  EXPECT_FALSE(load_rules(ctx, ui, table));
  const std::string message = "Không có tệp C:\\huyen\\K362_09\\SysData\\QT1A.dbf!";
  EXPECT_EQ(ui.stops(), (std::vector<std::string>{message, message}));
}

TEST_F(Rules, ALoadLeavesNoTextOfTheLoadBefore) {
  write_rules({"c1>1", "c2>2", "c3>3"});
  ASSERT_TRUE(load_rules(ctx, ui, table));
  write_rules({"c9>9"});
  ASSERT_TRUE(load_rules(ctx, ui, table));
  EXPECT_EQ(ctx.rules.soqt, 1);
  EXPECT_EQ(ctx.rules.arqui_tac[1], kBlank30);
  EXPECT_EQ(ctx.rules.arqui_tac[2], kBlank30);
}

TEST_F(Rules, MoreThanTwentyFiveLoadsTheFirstAndSaysSoOnce) {
  std::vector<std::string> texts;
  for (int i = 1; i <= 27; ++i) texts.push_back("c1>" + std::to_string(i));
  write_rules(texts);
  ASSERT_TRUE(load_rules(ctx, ui, table));
  EXPECT_EQ(ctx.rules.soqt, 25);
  EXPECT_EQ(text::trim(ctx.rules.arqui_tac[24]), "c1>25");
  ASSERT_EQ(ui.stops().size(), 1u);
  EXPECT_NE(ui.stops()[0].find(table.str()), std::string::npos);
  EXPECT_NE(ui.stops()[0].find("2 công thức sau không được dùng"), std::string::npos);
}

// A data file of four records and rules that are true on some of them.
class RuleEvaluation : public Rules {
 protected:
  std::filesystem::path data_path = root.path() / "H01A0609.F05";
  session::RuleList list;

  void SetUp() override {
    test::write_data_file(data_path, {{"05", "93", 0, false, {5, 1, 0}},
                                      {"05", "104", 0, false, {1, 5, 0}},
                                      {"05", "12", 0, false, {1, 1, 7}},
                                      {"05", "14", 0, false, {0, 0, 0}}});
  }
  void set_rules(const std::vector<std::string>& texts) {
    list = session::RuleList();
    for (std::size_t i = 0; i < texts.size(); ++i) list.arqui_tac[i] = texts[i] + "   ";
    list.soqt = static_cast<int>(texts.size());
  }
  // A pass of the rules over every record in stored order.
  std::vector<Verdict> verdicts(RuleSet& rules, const dbf::Table& data) {
    std::vector<std::string> dl;
    for (std::uint32_t r = 1; r <= data.record_count(); ++r)
      dl.emplace_back(text::trim(data.raw(r, 1)));
    std::vector<RuleRow> rows;
    for (std::uint32_t r = 1; r <= data.record_count(); ++r) rows.push_back({r, "05", dl[r - 1]});
    std::vector<Verdict> out(rows.size());
    rules.begin_pass(ui);
    rules.judge(rows, out);
    rules.end_pass(ui);
    return out;
  }
  // The record check pass over the data file with the rules set, unit the
  // one unit known and articles the rows (code, Tq_Huyen) of DL.dbf; its
  // codes written into the file.
  void record_check_pass_with(const std::string& unit,
                              const std::vector<std::vector<std::string>>& articles) {
    test::write_text_table(root.path() / "MotDV.dbf", {"dv:3"}, {{unit}});
    test::write_text_table(root.path() / "DL.dbf", {"DL:5", "Tq_Huyen:N"}, articles);
    auto units = dbf::Table::open(root.path() / "MotDV.dbf");
    auto codes = dbf::Table::open(root.path() / "DL.dbf");
    const References refs{CodeSet::of(*units, "dv"), CodeSet::of(*codes, "DL", "Tq_Huyen"), true};
    auto data = dbf::Table::open(data_path);
    const auto f = DataFields::of(*data, "dl");
    RuleSet rules(list, *data, ctx);
    ui::NoProgress quiet;
    record_check_pass(*data, f, refs, rules, true, ui, quiet).write(*data, f);
    data->close();
  }
  std::vector<bool> truths(RuleSet& rules, const dbf::Table& data) {
    std::vector<bool> out;
    for (const Verdict v : verdicts(rules, data)) out.push_back(v == Verdict::True);
    return out;
  }
};

TEST_F(RuleEvaluation, RuleByRuleHasTheTruthOfTheCombinedExpression) {
  set_rules({"c1>c2", "c3 > 5", "dl_sele1 = '14'"});
  auto data = dbf::Table::open(data_path);
  RuleSet rules(list, *data, ctx);
  const auto got = truths(rules, *data);
  EXPECT_EQ(got, (std::vector<bool>{true, false, true, true}));

  // The rules joined as " (R1)OR(R2)OR(R3)", each untrimmed.
  std::string joined = " ";
  for (int k = 0; k < list.soqt; ++k)
    joined += (k ? ")OR(" : "(") + list.arqui_tac[static_cast<std::size_t>(k)];
  joined += ")";
  expr::Scope scope;
  const int kt = scope.add_table("KT", *data);
  const int dl = scope.define("dl_sele1", expr::Value::of_text(""));
  auto combined = expr::compile_rule(joined, scope);
  ASSERT_TRUE(combined) << combined.error();
  for (std::uint32_t r = 1; r <= data->record_count(); ++r) {
    scope.go(kt, r);
    scope.set_text(dl, text::trim(data->raw(r, 1)));
    EXPECT_EQ(*combined->test(), got[r - 1]) << "record " << r;
  }
  EXPECT_TRUE(ui.messages().empty());
}

TEST_F(RuleEvaluation, AFaultyRuleIsReportedOncePerPassAndThePassGoesOn) {
  set_rules({"c1 >", "nosuchfield > 1", "c1>c2", "c3 > 5"});
  auto data = dbf::Table::open(data_path);
  RuleSet rules(list, *data, ctx);
  for (int pass = 1; pass <= 2; ++pass) {
    ui.clear_events();
    EXPECT_EQ(truths(rules, *data), (std::vector<bool>{true, false, true, false})) << pass;
    const auto stops = ui.stops();
    ASSERT_EQ(stops.size(), 2u) << pass;
    EXPECT_NE(stops[0].find("Công thức số 1 "), std::string::npos) << stops[0];
    EXPECT_NE(stops[0].find("\nc1 >\n"), std::string::npos) << stops[0];
    EXPECT_NE(stops[1].find("Công thức số 2 "), std::string::npos) << stops[1];
    EXPECT_NE(stops[1].find("nosuchfield > 1"), std::string::npos) << stops[1];
  }
  EXPECT_FALSE(rules.rule_true(1, 1, "05", "93").ok());
  EXPECT_TRUE(*rules.rule_true(3, 1, "05", "93"));
  EXPECT_FALSE(*rules.rule_true(7, 1, "05", "93"));  // a blank entry is not true
}

TEST_F(RuleEvaluation, RuleTextsAreShownDecoded) {
  const std::string text = text::tcvn3("dl_sele1 = 'Đ'");
  set_rules({text + " +"});
  auto data = dbf::Table::open(data_path);
  RuleSet rules(list, *data, ctx);
  rules.begin_pass(ui);
  ASSERT_EQ(ui.stops().size(), 1u);
  EXPECT_NE(ui.stops()[0].find("dl_sele1 = 'Đ' +"), std::string::npos) << ui.stops()[0];
}

// A rule that fails on one record (a division by zero) is not true there
// and stays in use for the records after it; the pass reports it once, with
// the first record it failed on and how many there were.
TEST_F(RuleEvaluation, ARuleThatFailsOnARecordStaysInUseForTheOthers) {
  test::write_data_file(data_path, {{"05", "93", 0, false, {0, 0, 0}},
                                    {"05", "104", 0, false, {1, 5, 0}},
                                    {"05", "12", 0, false, {0, 3, 9}},
                                    {"05", "14", 0, false, {5, 1, 0}}});
  set_rules({"c2 / c1 > 2", "c3 > 5"});
  auto data = dbf::Table::open(data_path);
  RuleSet rules(list, *data, ctx);
  for (int pass = 1; pass <= 2; ++pass) {
    ui.clear_events();
    EXPECT_EQ(verdicts(rules, *data), (std::vector<Verdict>{Verdict::Unknown, Verdict::True,
                                                            Verdict::True, Verdict::NotTrue}))
        << pass;
    ASSERT_EQ(ui.stops().size(), 1u) << pass;
    EXPECT_EQ(ui.stops()[0],
              "Công thức số 1 không tính được ở 2 bản ghi, đầu tiên là bản ghi 1; ở các bản ghi đó "
              "công thức được coi là không đúng:\nc2 / c1 > 2\nChia cho 0 (vị trí 4)");
  }
}

// Where a rule could not be evaluated, the pass cannot tell the record is
// correct: 1 stays 1, while a record the look-ups or another rule find wrong
// is raised.
TEST_F(RuleEvaluation, ACodeIsNeverLoweredWhereARuleFailed) {
  test::write_data_file(data_path, {{"05", "93", 1, false, {0, 0, 0}},
                                    {"05", "93", 0, false, {0, 0, 9}},
                                    {"06", "93", 0, false, {0, 0, 0}},
                                    {"05", "93", 1, false, {2, 0, 0}},
                                    {"05", "93", 0, false, {0, 0, 0}}});
  set_rules({"c2 / c1 > 2", "c3 > 5"});
  record_check_pass_with("05", {{"93", "1"}});
  EXPECT_EQ(test::read_codes(data_path), (std::vector<int>{1, 1, 1, 0, 0}));
  ASSERT_EQ(ui.stops().size(), 1u);
  EXPECT_NE(ui.stops()[0].find("ở 4 bản ghi, đầu tiên là bản ghi 1;"), std::string::npos)
      << ui.stops()[0];
}

// The record check pass with a rule that does not compile: it is reported
// once and the pass codes every record from the good rules and the look-ups.
TEST_F(RuleEvaluation, TheRecordCheckPassGoesOnPastAFaultyRule) {
  set_rules({"c1 >", "c1>c2"});
  record_check_pass_with("05", {{"93", "1"}, {"104", "1"}, {"12", "1"}, {"14", "1"}});
  EXPECT_EQ(test::read_codes(data_path), (std::vector<int>{1, 0, 0, 0}));
  EXPECT_EQ(ui.stops().size(), 1u);
}

}  // namespace
}  // namespace th::checking
