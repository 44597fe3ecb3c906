// The workbench's dry run: a rule table tried on the current data file as a
// check would run it, the file left as it was.
#include "checking/rule_dry_run.h"

#include <gtest/gtest.h>

#include <fstream>
#include <map>
#include <sstream>

#include "checking/check_command.h"
#include "checking/error_code.h"
#include "checking/error_listing.h"
#include "checking/relation_check.h"
#include "checking/rule_fixtures.h"
#include "checking/rule_maintenance_model.h"
#include "checking/single_rules.h"
#include "platform/ui/scripted_ui.h"
#include "session/khoi_tao_bien.h"
#include "support/host.h"

namespace th::checking {
namespace {

// Tries rule tables on small data files built on disk and checks the counts, faults and flagged
// records that a dry run reports. A test writes its workspace, which also makes that form the
// current one, then runs the rules through a maintenance model and gets the result as a copy. Two
// tests go on to run the real check or relation check on the same files and compare its error
// listing with the dry run's counts. They compare the data bytes straight after the dry run, so
// that a change can only come from it and not from the real check.
class DryRunTest : public ::testing::Test {
 protected:
  // The workspace of form, its rule table holding rules; gives the data file.
  std::filesystem::path write(const test::CheckWorkspace& ws) {
    // The form written last becomes the current one, so a test that writes two forms and then
    // needs the first must set ctx.sobieu back itself.
    ctx.sobieu = ws.form;
    return ws.write(root);
  }
  // The dry run of the form's rule table through the maintenance dialog.
  DryRun try_rules(const RuleTarget& target) {
    // The model lives for this call only, so its result is returned by value; a reference into it
    // would dangle.
    RuleMaintenanceModel m(ctx, ui, target);
    m.try_on_data();
    return *m.dry_run();
  }
  DryRun try_form() { return try_rules(*form_rule_target(ctx, ctx.sobieu)); }

  // Members are built in the order they are declared: ctx takes its workspace from root, so root
  // must stand before it.
  test::TempRoot root;
  session::Context ctx{root.workspace()};
  ui::ScriptedUi ui;
};

TEST_F(DryRunTest, ItsCountsAreThoseOfARealCheckAndTheDataFileIsLeftAsItWas) {
  // Worked counts: c1>c2 holds for records 1 and 4; c3>0 for 2, 4 and 5; the third rule for 2
  // (2>1) and 4 (11>4) but not for 5 (6>7 fails); the last for the two 104 records, 2 and 5. The
  // fourth rule names an unknown field and gets a fault instead of a count.
  const std::vector<std::string> rules = {"c1>c2", "c3>0", "c1+c2>c3 .and. c3>0", "c1 > c99",
                                          "dl_sele1 = '104'"};
  const auto data = write({"01A",
                           rules,
                           {{"05", "93", 0, false, {5, 1, 0}},
                            {"05", "104", 0, false, {1, 1, 1}},
                            {"05", "139a", 1, false, {0, 0, 0}},
                            {"05", "93", 0, false, {9, 2, 4}},
                            {"05", "104", 0, true, {3, 3, 7}},
                            {"05", "139A", 0, false, {1, 2, 0}}}});
  const std::string before = th::test::file_bytes(data);
  const DryRun run = try_form();
  EXPECT_EQ(th::test::file_bytes(data), before);
  EXPECT_EQ(run.error, "");
  EXPECT_EQ(run.records, 6u);
  ASSERT_EQ(run.rules.size(), rules.size());
  EXPECT_NE(run.rules[3].fault.find("C99"), std::string::npos) << run.rules[3].fault;
  EXPECT_FALSE(run.rules[3].flagged);
  std::vector<std::uint32_t> counts;
  // 99 marks a rule without a count; with six records no real count can reach it.
  for (const auto& t : run.rules) counts.push_back(t.flagged.value_or(99));
  EXPECT_EQ(counts, (std::vector<std::uint32_t>{2, 3, 2, 99, 2})) << "the deleted record counts";

  // The real check: its listing has a line (or half a line) for every rule
  // a record fails, and its record check pass raises the records that fail any.
  auto session = check(ctx, ui);
  // Must stop the test here, because the session is dereferenced just below.
  ASSERT_TRUE(session);
  SingleRules single(session->rules, ui);
  prgtaotbaoloi(ctx, *session, single, ListingScope::AllErrors);
  std::map<std::string, std::uint32_t> listed;
  auto listing = dbf::Table::open(root.host(listing_path(ctx).str()), dbf::Mode::ReadOnly);
  for (std::uint32_t r = 1; r <= listing->record_count(); ++r) {
    std::string line(text::trim(listing->raw(r, listing->field("cot3"))));
    // One listing cell can hold several rules joined by rule_joint. Each pass counts the text
    // before a joint and cuts it off; what is left after the last joint is counted behind the
    // loop, so a cell without a joint still gives one.
    for (std::size_t at; (at = line.find(listing::rule_joint)) != std::string::npos;) {
      ++listed[line.substr(0, at)];
      line = line.substr(at + std::string(listing::rule_joint).size());
    }
    ++listed[line];
  }
  // A rule with a fault has no count to compare, and dereferencing its empty value would be
  // invalid.
  for (std::size_t k = 0; k < rules.size(); ++k)
    if (run.rules[k].flagged) {
      EXPECT_EQ(*run.rules[k].flagged, listed[rules[k]]) << rules[k];
    }
  std::uint32_t raised = 0;
  const auto codes = test::read_codes(data);
  // Codes 1 and 4 are the ones counted as raised. Records 1, 2, 4 and 5 each fail at least one
  // rule, so the total is 4, less than the sum of the counts per rule.
  for (int code : codes) raised += code == 1 || code == 4;
  EXPECT_EQ(run.flagged_by_any, raised);
}

TEST_F(DryRunTest, FlaggedRecordsComeInKeyOrderWithTheFieldsTheRuleNames) {
  std::vector<test::DataRow> rows;
  // Even i gives code 93 and odd i 104, with c1=i and c2=1. The rule holds for i from 2 to 13,
  // which makes 12 records, six of each code; i=2 is stored as record 3.
  for (int i = 0; i < 14; ++i) rows.push_back({"05", i % 2 ? "104" : "93", 0, false, {i, 1, 0}});
  write({"01A", {"c1 > c2 .and. dl_sele1 <> 'x'"}, rows});
  const DryRun run = try_form();
  const RuleTrial& trial = run.rules[0];
  ASSERT_TRUE(trial.flagged);
  EXPECT_EQ(*trial.flagged, 12u);
  ASSERT_EQ(trial.first.size(), kFirstFlagged);
  EXPECT_EQ(trial.first[0].recno, 3u) << "93 comes before 104; 0 and 1 are not above 1";
  EXPECT_EQ(trial.first[0].code, "93");
  // Only the numeric fields of the rule appear here, though it names dl_sele1 too.
  EXPECT_EQ(trial.first[0].values, "c1=2 c2=1");
  EXPECT_EQ(trial.first.back().code, "104");
}

TEST_F(DryRunTest, ARuleThatFailsOnARecordIsNamedWithThatRecordAndTheOthersGoOn) {
  // Record 1 would satisfy the first rule (4/1 > 1), but the division by zero on record 2 leaves
  // that rule with no count at all, not a partial one. The second rule still counts both records.
  write({"01A",
         {"c1/c2 > 1", "c1 > 0"},
         {{"05", "93", 0, false, {4, 1, 0}}, {"05", "104", 0, false, {4, 0, 0}}}});
  const DryRun run = try_form();
  EXPECT_NE(run.rules[0].fault.find("Bản ghi 2: Chia cho 0"), std::string::npos)
      << run.rules[0].fault;
  EXPECT_FALSE(run.rules[0].flagged);
  EXPECT_EQ(run.rules[1].flagged, 2u);
}

TEST_F(DryRunTest, OnlyTheRulesACheckLoadsAreTried) {
  // One rule more than a check takes: index 24 is the 25th rule and runs, index 25 gets a fault
  // that names the limit.
  std::vector<std::string> rules(26, "c1 > 0");
  write({"07", rules, {{"05", "93", 0, false, {1, 0, 0}}}});
  const DryRun run = try_form();
  EXPECT_EQ(run.rules[24].flagged, 1u);
  EXPECT_FALSE(run.rules[25].flagged);
  EXPECT_NE(run.rules[25].fault.find("25"), std::string::npos);
}

TEST_F(DryRunTest, WithoutADataFileTheRulesAreCompiledAgainstTheTemplate) {
  write({"09", {"c1 > c2", "c1 > c23"}, {}, true});
  test::write_templates(root);
  const DryRun run = try_form();
  EXPECT_EQ(run.error, "Không có tệp C:\\huyen\\B09_09\\Data\\H090609.F05!");
  // The missing file is reported twice, in the result and as a single stop message. The rules are
  // compiled all the same, so c23 gets its fault while no rule has a count.
  EXPECT_EQ(ui.stops(), std::vector<std::string>{run.error});
  EXPECT_EQ(run.rules[0].fault, "");
  EXPECT_NE(run.rules[1].fault.find("C23"), std::string::npos);
  EXPECT_FALSE(run.rules[0].flagged);
}

TEST_F(DryRunTest, RelationRulesRunOverThePairsOfBothFilesWithZerosForAMissingSide) {
  const auto file_a =
      write({"01A",
             {},
             {{"05", "93", 0, false, {5, 1, 0}}, {"05", "104", 0, false, {1, 1, 1}}},
             false,
             34});
  const auto file_b =
      write({"01B",
             {},
             {{"05", "93", 0, false, {7, 0, 0}}, {"05", "139a", 0, false, {2, 0, 0}}},
             false,
             34});
  const auto target = relation_rule_target(ctx);
  test::write_rule_table(root.host(target.table.str()),
                         {{1, "c1 > a2.c1"}, {2, "a2.c2 > c2"}, {3, "c1 > a2.c99"}});
  const std::string before_a = th::test::file_bytes(file_a),
                    before_b = th::test::file_bytes(file_b);
  const DryRun run = try_rules(target);
  EXPECT_EQ(th::test::file_bytes(file_a), before_a);
  EXPECT_EQ(th::test::file_bytes(file_b), before_b);
  EXPECT_EQ(run.error, "");
  EXPECT_EQ(run.records, 3u) << "every key of either file";
  // A plain field is read from 01B and an a2 field from 01A. Rule 1 holds for 93 (7>5) and 139a
  // (2>0), rule 2 for 93 (1>0) and 104 (1>0). Together they touch all three keys, hence
  // flagged_by_any is 3.
  EXPECT_EQ(run.rules[0].flagged, 2u);
  EXPECT_EQ(run.rules[1].flagged, 2u);
  EXPECT_NE(run.rules[2].fault.find("C99"), std::string::npos);
  ASSERT_EQ(run.rules[0].first.size(), 2u);
  EXPECT_EQ(run.rules[0].first[0].code, "139a") << "in key order: 05 139a before 05 93";
  EXPECT_EQ(run.rules[0].first[0].values, "c1=2 a2.c1=0");
  EXPECT_EQ(run.rules[0].first[1].values, "c1=7 a2.c1=5");
  EXPECT_EQ(run.flagged_by_any, 3u);

  // The relation check itself lists as many lines of each rule.
  ctx.sobieu = "01A";
  // The earlier writes left 01B as the current form, so the session is set up again for 01A before
  // the relation is prepared and run.
  session::khoi_tao_bien(ctx, session::k::chuyen, ctx.sobieu);
  ASSERT_TRUE(prepare_relation(ctx, ui, session::k::chuyen)) << ui.stops().back();
  prgqhe_01a_01b(ctx, ui);
  std::map<std::string, std::uint32_t> listed;
  auto listing = dbf::Table::open(root.host(listing_path(ctx).str()), dbf::Mode::ReadOnly);
  // Here the whole trimmed cell is the rule, with no joints to split.
  for (std::uint32_t r = 1; r <= listing->record_count(); ++r)
    ++listed[std::string(text::trim(listing->raw(r, listing->field("cot3"))))];
  EXPECT_EQ(listed["c1 > a2.c1"], *run.rules[0].flagged);
  EXPECT_EQ(listed["a2.c2 > c2"], *run.rules[1].flagged);
  EXPECT_EQ(th::test::file_bytes(file_a), before_a);
  EXPECT_EQ(th::test::file_bytes(file_b), before_b);
}

TEST_F(DryRunTest, TheRelationNeedsBothFiles) {
  write({"01A", {}, {{"05", "93", 0}}});
  const auto target = relation_rule_target(ctx);
  test::write_rule_table(root.host(target.table.str()), {{1, "c1 > a2.c1"}});
  const DryRun run = try_rules(target);
  // The 01A file is there, so the message must name the 01B side.
  EXPECT_EQ(run.error, "Không có tệp 01B cấp Huyện: C:\\huyen\\B01B_09\\Data\\H01B0609.F05!");
  EXPECT_FALSE(run.rules[0].flagged);
}

}  // namespace
}  // namespace th::checking
