// The maintenance dialog of a rule table: the walk through the rules in the
// order of their numbers, the boxes and their hints, the grid, saving and
// leaving without saving, and the workbench's compile of each rule.
#include "checking/rule_maintenance_model.h"

#include <gtest/gtest.h>

#include "checking/rule_fixtures.h"
#include "checking/rule_loading.h"
#include "platform/ui/scripted_ui.h"

namespace th::checking {
namespace {

using Model = RuleMaintenanceModel;

// Drives the maintenance model of a rule table without a window and compares what it shows with
// what lies on disk. A test calls open with its rows, which writes the table and builds a model on
// it, then presses buttons or leaves boxes as a user would. Two orders run side by side: the model
// shows rules by number, while the file keeps them as stored, and on_disk reports the stored one.
// Edits reach the file at once; only saving removes records.
class RuleMaintenance : public ::testing::Test {
 protected:
  // The templates must exist before a rule box is left, because that compiles the rule against the
  // fields of its form's template.
  void SetUp() override {
    test::CheckWorkspace{"01A", {}, {{"05", "93", 0}}}.write(root);
    test::write_templates(root);
  }
  // The rule table of the form with rows, and a model open on it.
  Model& open(const std::vector<test::RuleRow>& rows, const std::string& form = "01A") {
    // The table is written before the model opens it. The path is kept so that on_disk reads the
    // same file.
    const auto target = *form_rule_target(ctx, form);
    path = root.host(target.table.str());
    test::write_rule_table(path, rows);
    model.emplace(ctx, ui, target);
    return *model;
  }
  // Reads the file through a table of its own while the model may still be open, so it shows what
  // has really been written and not the model's state.
  std::vector<std::string> on_disk() const { return test::read_rule_table(path); }

  test::TempRoot root;
  session::Context ctx{root.workspace()};
  ui::ScriptedUi ui;
  std::filesystem::path path;
  // Empty until open is called, since the model needs a target and a table that already exists.
  std::optional<Model> model;
};

TEST_F(RuleMaintenance, TheButtonsWalkTheRulesInTheOrderOfTheirNumbers) {
  auto& m = open({{3, "c3>0"}, {1, "c1>0"}, {2, "c2>0"}});
  struct Step {
    const char* button;
    void (Model::*press)();
    std::string shown;  // the rule box afterwards
    std::string stop;   // the stop message it gives, if any
  };
  // The positions before the first and behind the last rule are stops of their own. The first "<"
  // moves before rule 1 but still shows it, so the ">" that follows lands on rule 1 again and only
  // the next one reaches rule 2. Behind the last rule the box is empty, and "<" from there returns
  // to rule 3.
  const std::vector<Step> steps = {
      {"<", &Model::previous, "c1>0", ""},  // before the first, which is shown
      {"<", &Model::previous, "c1>0", Model::kAtFirst},
      {"l<", &Model::first, "c1>0", Model::kAtFirst},
      {">", &Model::next, "c1>0", ""},
      {">", &Model::next, "c2>0", ""},
      {">l", &Model::last, "c3>0", ""},
      {">", &Model::next, "", ""},  // behind the last
      {">", &Model::next, "", Model::kPastLast},
      {">l", &Model::last, "", Model::kAtLast},
      {"<", &Model::previous, "c3>0", ""},
      {"l<", &Model::first, "c1>0", ""},
  };
  EXPECT_EQ(m.rule_box(), "c1>0") << "opens on the first rule by number";
  EXPECT_EQ(m.focus(), Model::Focus::SequenceBox);
  for (std::size_t i = 0; i < steps.size(); ++i) {
    // Without this the messages of earlier steps would still be in stops() and fail the
    // comparison.
    ui.clear_events();
    (m.*steps[i].press)();
    EXPECT_EQ(m.rule_box(), steps[i].shown) << "step " << i << " " << steps[i].button;
    EXPECT_EQ(ui.stops(), steps[i].stop.empty() ? std::vector<std::string>{}
                                                : std::vector<std::string>{steps[i].stop})
        << "step " << i << " " << steps[i].button;
  }
}

TEST_F(RuleMaintenance, AnEmptyTableHasNeitherAFirstNorALastRule) {
  auto& m = open({});
  // The expected messages below follow the order of this list: next, previous, last, first.
  for (auto press : {&Model::next, &Model::previous, &Model::last, &Model::first}) (m.*press)();
  EXPECT_EQ(ui.stops(), (std::vector<std::string>{Model::kPastLast, Model::kAtFirst, Model::kAtLast,
                                                  Model::kAtFirst}));
  m.leave_rule_box("c1>0");
  EXPECT_EQ(on_disk(), std::vector<std::string>{}) << "nothing to write into";
}

TEST_F(RuleMaintenance, EditsGoStraightIntoTheTableAndTheNumberOrdersTheViewOnly) {
  auto& m = open({{1, "c1>0"}, {2, "c2>0"}});
  // The view now runs 2, 7, so the edited rule goes from row 0 to row 1. The cursor follows the
  // record, and the rule text typed next still lands in stored record 1.
  m.leave_sequence_box("7");
  EXPECT_EQ(m.focus(), Model::Focus::RuleBox);
  m.leave_rule_box("c1 >  9");
  EXPECT_EQ(m.focus(), Model::Focus::AddButton);
  EXPECT_EQ(on_disk(), (std::vector<std::string>{"7:c1 >  9", "2:c2>0"}));
  EXPECT_EQ(m.rule_box(), "c1 >  9") << "the text is kept as typed";
  EXPECT_EQ(m.current_row(), 1u) << "the rule moved to the end of the view, the cursor with it";
  auto t = dbf::Table::open(path, dbf::Mode::ReadOnly);
  // Only the first seven characters are compared, the length of the text typed.
  EXPECT_EQ(quitac_tep_mang(*t).arqui_tac[0].substr(0, 7), "c1 >  9")
      << "the checks still take it first: they load in stored order";
}

TEST_F(RuleMaintenance, TheSequenceBoxHintsAtAMissingNumberAndRefusesANonNumber) {
  struct Case {
    const char* typed;
    const char* stored;  // sothutu afterwards
    const char* event;   // "wait", "beep" or ""
  };
  // The cases share one model and build on each other: 12 is stored by the third, and each refused
  // entry after it must leave that 12 in place. An empty box counts as 0 and gives only a hint,
  // while "-4" is refused although it would fit the width.
  const std::vector<Case> cases = {
      {"", "0", "wait"},    {"0", "0", "wait"},     {"12", "12", ""},
      {"x1", "12", "beep"}, {"1000", "12", "beep"},  // N(3): too wide
      {"-4", "12", "beep"},
  };
  auto& m = open({{5, "c1>0"}});
  for (const auto& c : cases) {
    ui.clear_events();
    m.leave_sequence_box(c.typed);
    EXPECT_EQ(m.sequence_box(), c.stored) << c.typed;
    // An accepted number raises no event, so the list may be empty and must be tested before its
    // first entry is read.
    const std::string kind = ui.events().empty() ? "" : ui.events()[0].kind;
    EXPECT_EQ(kind, c.event) << c.typed;
    if (kind == "wait") {
      EXPECT_EQ(ui.events()[0].text, Model::kNoSequence);
    }
  }
}

TEST_F(RuleMaintenance, SavingRemovesMarkedAndShortRulesAndKeepsTheStoredOrder) {
  auto& m = open({{5, "c1>c2"}, {0, "c3 > 0"}, {2, "c4>c5", true}, {1, "c6>c7"}});
  m.next();  // the view: 0, 1, 2, 5
  ASSERT_EQ(m.rule_box(), "c6>c7");
  // The leading blank is stored but does not count towards the length: "c9>" has three characters
  // and draws the hint. The rule is written all the same and goes only when the dialog saves.
  m.leave_rule_box(" c9> ");
  EXPECT_EQ(ui.messages(), std::vector<std::string>{Model::kTooShort});
  EXPECT_EQ(on_disk(), (std::vector<std::string>{"5:c1>c2", "0:c3 > 0", "*2:c4>c5", "1: c9>"}))
      << "a three-character rule survives editing";
  m.save_and_leave();
  EXPECT_TRUE(m.closed());
  EXPECT_EQ(on_disk(), (std::vector<std::string>{"5:c1>c2", "0:c3 > 0"}))
      << "number 0 survives: only the text decides";
}

TEST_F(RuleMaintenance, LeavingWithoutSavingKeepsEveryEditAndRemovesNothing) {
  auto& m = open({{1, "c1>c2"}, {2, "c3>c4"}});
  m.mark_deleted();
  // The mark is on record 1; the short text goes into record 2. Leaving by the close box keeps
  // both, and the loader counts the marked and the short rule alike.
  m.next();
  m.leave_rule_box("c3");
  m.close_box();
  EXPECT_EQ(on_disk(), (std::vector<std::string>{"*1:c1>c2", "2:c3"}));
  auto t = dbf::Table::open(path, dbf::Mode::ReadOnly);
  EXPECT_EQ(quitac_tep_mang(*t).soqt, 2) << "the next load still takes them";
}

TEST_F(RuleMaintenance, MarksComeAndGoOnBothPages) {
  auto& m = open({{1, "c1>c2"}, {2, "c3>c4"}});
  m.mark_deleted();
  EXPECT_TRUE(m.current_deleted());
  m.unmark_deleted();
  EXPECT_FALSE(m.current_deleted());
  m.enter_page_two();
  EXPECT_EQ(m.focus(), Model::Focus::Grid);
  // Row arguments are positions in the view, not record numbers.
  m.toggle_mark(1);
  EXPECT_TRUE(m.row_deleted(1));
  EXPECT_EQ(on_disk(), (std::vector<std::string>{"1:c1>c2", "*2:c3>c4"}));
  EXPECT_TRUE(m.set_cell(1, Model::kRuleColumn, "c3>c9"));
  // Number 0 sorts before 1, so the edited rule goes from row 1 to row 0. Calls after this must
  // use the new row.
  EXPECT_TRUE(m.set_cell(1, Model::kSequenceColumn, "0"));
  EXPECT_EQ(m.cell_text(0, Model::kRuleColumn), "c3>c9") << "the number moved it up";
  EXPECT_EQ(m.current_row(), 0u);
  EXPECT_FALSE(m.set_cell(0, Model::kSequenceColumn, "abc"));
  m.enter_page_one();
  EXPECT_EQ(m.rule_box(), "c3>c9") << "the grid's cursor is the current rule";
  EXPECT_EQ(m.focus(), Model::Focus::SequenceBox);
}

TEST_F(RuleMaintenance, AnAddedRuleStandsAtTheEndOfTheStoredOrderWithTheCursorInItsNumber) {
  auto& m = open({{1, "c1>c2"}, {2, "c3>c4"}});
  m.last();
  // The new record is the third in the file but shows in row 0 until it gets its number. The
  // cursor stays on it through both moves, so the rule text below reaches the same record.
  m.add_rule();
  EXPECT_EQ(m.current_record(), 3u);
  EXPECT_EQ(m.current_row(), 0u) << "a blank number comes first in the view";
  EXPECT_EQ(m.focus(), Model::Focus::SequenceBox);
  m.leave_sequence_box("3");
  m.leave_rule_box("c5<>c6");
  EXPECT_EQ(on_disk(), (std::vector<std::string>{"1:c1>c2", "2:c3>c4", "3:c5<>c6"}));
}

TEST_F(RuleMaintenance, ARuleIsCompiledAgainstTheFormsTemplateWhenItsBoxIsLeft) {
  struct Case {
    const char* form;  // empty: the relation table
    const char* rule;
    const char* fault;  // a part of the message; empty when it compiles
    std::optional<std::size_t> place = std::nullopt;  // of the fault in the box, from 0
  };
  // Places count from 0 while the message counts from 1: in "c1 > c99" the field starts at place
  // 5, reported as 6. A rule that breaks off has its place just behind the text (4 for "c1 >"), an
  // unclosed bracket at the bracket, and a2.c99 at the start of a2. "c1 + c2" parses but is no
  // condition, so it has a message and no place.
  const std::vector<Case> cases = {
      {"01A", "c1 > c99", "C99 (vị trí 6)", 5},
      {"01A", "c34 > c1 .and. dl_sele1 = '93'", ""},
      {"01A", "cap = '2' .or. c1 > c2", ""},
      {"01A", "c1 >", "(vị trí", 4},
      {"01A", "c1 + c2", "logic"},
      // A letter of two UTF-8 bytes is one character of the box.
      {"01A", "dv = 'Tòa' .and. c99 > 0", "C99 (vị trí 18)", 17},
      {"07", "c19 > c20", "C20 (vị trí 7)", 6},
      {"01C", "sttdong = '01' .and. c10 > c9", ""},
      {"01C", "dl > c1", "DL (vị trí 1)", 0},
      {"", "c1 > a2.c1", ""},
      {"", "b.c2 < a2.c2", ""},
      {"", "dl_sele1 = '93' .and. c1 > a2.c1", ""},
      {"", "c1 > a2.c99", "C99 (vị trí 6)", 5},
      {"", "c1 > a3.c1", "A3 (vị trí 6)", 5},
      {"", "(c1 > a2.c1", "(vị trí 1)", 0},
  };
  for (const auto& c : cases) {
    const std::string form = c.form;
    // The relation table has a target function of its own. Its rules may use plain, b. and a2.
    // fields, while other prefixes such as a3. are faults.
    const auto target = form.empty() ? relation_rule_target(ctx) : *form_rule_target(ctx, form);
    test::write_rule_table(root.host(target.table.str()), {{1, "c1>0"}});
    Model m(ctx, ui, target);
    m.leave_rule_box(c.rule);
    // The typed text stays in the box even when it does not compile.
    EXPECT_EQ(m.rule_box(), c.rule);
    if (std::string(c.fault).empty())
      EXPECT_EQ(m.rule_fault(), "") << c.form << " " << c.rule;
    else
      EXPECT_NE(m.rule_fault().find(c.fault), std::string::npos)
          << c.form << " " << c.rule << ": " << m.rule_fault();
    EXPECT_EQ(m.rule_fault_place(), c.place) << c.form << " " << c.rule;
    m.close_box();
  }
}

TEST_F(RuleMaintenance, SavingNamesTheRulesThatDoNotCompileInOneMessageAndSavesAll) {
  auto& m = open({{1, "c1 > c99"}, {2, "c1>c2"}, {3, "c2 >> c1"}, {4, "c77>0", true}});
  m.save_and_leave();
  // Both faulty rules share one stop message, and neither keeps the table from being saved. The
  // marked rule is dropped by the save, so its fault is not reported.
  ASSERT_EQ(ui.stops().size(), 1u);
  const std::string message = ui.stops()[0];
  EXPECT_NE(message.find("Số thứ tự 1: c1 > c99"), std::string::npos) << message;
  EXPECT_NE(message.find("Số thứ tự 3: c2 >> c1"), std::string::npos) << message;
  EXPECT_EQ(message.find("c77"), std::string::npos) << "a marked rule goes anyway";
  EXPECT_EQ(on_disk(), (std::vector<std::string>{"1:c1 > c99", "2:c1>c2", "3:c2 >> c1"}));
}

}  // namespace
}  // namespace th::checking
