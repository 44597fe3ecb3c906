/*
 * Drives ArticleEntryModel, the logic behind the entry dialog, without a window. Each test writes
 * a data file through EntryWorkspace, scripts the expected lookups in ScriptedUi, opens a model
 * and calls it as keys and buttons would. Results are then read in three places: the model's own
 * texts and focus, the log of messages and beeps, and the records read back from the file. Opening
 * a model already appends a record, so a file written with no records holds one as soon as the
 * model exists. A lookup has to be scripted before the step that opens it.
 */
#include "entry/article_entry_model.h"

#include <gtest/gtest.h>

#include "entry/entry_fixture.h"
#include "platform/ui/scripted_ui.h"

namespace th::entry {
namespace {

using test::choose_code;
using test::EntryWorkspace;

constexpr const char* kNoArticle = ArticleEntryModel::kNoArticle;

// Picks the messages out of the event log in the order they were shown. Beeps and dialogs share
// that log but are counted separately, so a test can demand an exact list of messages without
// listing the rest. The log keeps growing until clear_events is called.
std::vector<std::string> waits(const ui::ScriptedUi& ui) {
  std::vector<std::string> out;
  for (const auto& e : ui.events())
    if (e.kind == "wait") out.push_back(e.text);
  return out;
}

TEST(ArticleEntry, OpeningAppendsARecordWithTheOfficeCodeAndFocusesTheArticleBox) {
  EntryWorkspace ws;
  ws.write_data({{"05", "93"}});
  ui::ScriptedUi ui;
  // Constructing the model is what appends the record. Record numbers count from 1, so with one
  // record already in the file the new one is number 2, found at index 1 of the records read back.
  ArticleEntryModel model(ws.ctx, ui);
  EXPECT_EQ(model.context_line(), "Cập nhật biểu 01A -  Thống kê:  6/09");
  EXPECT_EQ(model.previous_label(), "Điều luật trước:");
  EXPECT_EQ(model.unit_text(), "05");
  EXPECT_EQ(model.focus(), Focus::article());
  EXPECT_EQ(model.record(), 2u);
  const auto records = ws.read_data();  // in the file at once
  ASSERT_EQ(records.size(), 2u);
  EXPECT_EQ(records[1].dv, "05");
  EXPECT_EQ(records[1].dl, "");
}

// Leaving by Exit does not skip the test of the article. The box is still empty, so one message is
// shown, the lookup opens, and the chosen 93 goes into the record made on opening. No second
// record appears, and the figures that were never keyed are zero.
TEST(ArticleEntry, ExitAtOnceOpensTheLookupAndLeavesOneRecordWithTheChosenArticle) {
  EntryWorkspace ws;
  ws.write_data({});
  ui::ScriptedUi ui;
  ui.expect_dialog("tracuu", choose_code("93"));
  ArticleEntryModel model(ws.ctx, ui);
  model.press_exit();
  EXPECT_TRUE(model.closed());
  EXPECT_EQ(waits(ui), (std::vector<std::string>{kNoArticle}));
  const auto records = ws.read_data();
  ASSERT_EQ(records.size(), 1u);
  EXPECT_EQ(records[0].dv, "05");
  EXPECT_EQ(records[0].dl, "93");
  EXPECT_EQ(records[0].c, std::vector<double>(34, 0));
  EXPECT_EQ(records[0].loi, 0);
}

TEST(ArticleEntry, LookupClosedWithoutAChoiceComesBackUntilACodeIsChosen) {
  for (const auto& [form, keyed, chosen] : {std::tuple{"01A", "777", "10"}, {"01C", "39", "05"}}) {
    EntryWorkspace ws(form);
    ws.write_data({});
    ui::ScriptedUi ui;
    ui.expect_dialog("tracuu");  // closed from its title bar
    ui.expect_dialog("tracuu");
    ui.expect_dialog("tracuu", choose_code(chosen));
    ArticleEntryModel model(ws.ctx, ui);
    model.set_article_text(keyed);
    model.leave_article_box(Key::Tab);
    EXPECT_EQ(waits(ui), (std::vector<std::string>{kNoArticle, kNoArticle, kNoArticle})) << form;
    EXPECT_EQ(model.article_text(), chosen) << form;
    EXPECT_EQ(ws.read_data()[0].dl, chosen) << form;
    EXPECT_EQ(ui.pending_steps(), 0u) << form;
  }
}

// How the key box treats a keyed code, by the form and the key that left the
// box: an article of law, or for form 01C a line number of Dong_1C.dbf.
struct KeyCase {
  const char* name;
  const char* form;
  const char* keyed;
  Key key;
  const char* chosen;  // answered in the lookup; nullptr: no lookup expected
  // Expected in both the record and the box, so a code that is trimmed, lowered or padded must
  // also be shown that way to the user.
  const char* stored;
};

class KeyTest : public ::testing::TestWithParam<KeyCase> {};

// Runs one keyed code through the box and checks that message and lookup come together or not at
// all. The file starts with no records, so no code can be a duplicate and the focus reaches column
// 1 whichever way the code was settled.
TEST_P(KeyTest, StoresTheCodeOrSendsToTheLookup) {
  const KeyCase& c = GetParam();
  EntryWorkspace ws(c.form);
  ws.write_data({});
  ui::ScriptedUi ui;
  // Scripted only for the cases that need it. The count of dialogs below then catches both a
  // lookup that should not open and one that stayed away.
  if (c.chosen) ui.expect_dialog("tracuu", choose_code(c.chosen));
  ArticleEntryModel model(ws.ctx, ui);
  model.set_article_text(c.keyed);
  model.leave_article_box(c.key);
  EXPECT_EQ(ui.count("dialog"), c.chosen ? 1u : 0u);
  EXPECT_EQ(waits(ui),
            c.chosen ? std::vector<std::string>{kNoArticle} : std::vector<std::string>{});
  EXPECT_EQ(ws.read_data()[0].dl, c.stored);
  EXPECT_EQ(model.article_text(), c.stored);
  EXPECT_EQ(model.focus(), Focus::column_box(1));
}

// Spaces around a code are dropped and capitals lowered, so " 139A " is stored as 139a. The key
// matters for codes without a leading number above zero: Enter searches the list for them, Tab
// goes straight to the lookup, so a5 is found with Enter but has to be chosen after Tab. Only
// whole codes match: 13 does not find 139a. In 01C a single character is padded first, so 5
// becomes 05, and 0 with Enter becomes 00, which is in the list.
INSTANTIATE_TEST_SUITE_P(
    Codes, KeyTest,
    ::testing::Values(
        KeyCase{"CapitalStoredSmall", "01A", " 139A ", Key::Enter, nullptr, "139a"},
        KeyCase{"CapitalStoredSmallAfterTab", "01A", "139A", Key::Tab, nullptr, "139a"},
        KeyCase{"NoLeadingDigitWithEnterIsSearched", "01A", "A5", Key::Enter, nullptr, "a5"},
        KeyCase{"NoLeadingDigitWithTabGoesToTheLookup", "01A", "a5", Key::Tab, "a5", "a5"},
        KeyCase{"NoLeadingDigitWithEnterNotFoundGoesToTheLookup", "01A", "zz", Key::Enter, "2",
                "2"},
        KeyCase{"ZeroWithTabGoesToTheLookup", "01A", "0", Key::Tab, "9", "9"},
        KeyCase{"UnknownNumberGoesToTheLookup", "01A", "94", Key::Tab, "93", "93"},
        KeyCase{"WholeCodeNotAPrefix", "01A", "13", Key::Enter, "100", "100"},
        KeyCase{"CharacterTcvn3LacksGoesToTheLookup", "01A", "9€", Key::Enter, "9", "9"},
        KeyCase{"LineOfOneDigitFoundAsTwo", "01C", "5", Key::Enter, nullptr, "05"},
        KeyCase{"LineOfOneDigitFoundAsTwoAfterTab", "01C", " 5 ", Key::Tab, nullptr, "05"},
        KeyCase{"LineZeroWithTabGoesToTheLookupWithoutSearch", "01C", "0", Key::Tab, "10", "10"},
        KeyCase{"LineZeroWithEnterIsSearchedAsDoubleZero", "01C", "0", Key::Enter, nullptr, "00"},
        KeyCase{"LineLetterStoredSmall", "01C", "25A", Key::Enter, nullptr, "25a"},
        KeyCase{"LineTwentyFiveIsNotTwentyFiveA", "01C", "25", Key::Tab, nullptr, "25"},
        KeyCase{"MissingLineGoesToTheLookup", "01C", "7", Key::Enter, "25a", "25a"}),
    [](const auto& info) { return std::string(info.param.name); });

// The test for duplicates belongs to the move into column 1, not to storing the code. Pressing
// Next from the article box therefore accepts a second 93 without a message, while leaving the box
// by Tab reports the third.
TEST(ArticleEntry, DuplicateReportedOnlyWhenColumn1ReceivesTheFocus) {
  EntryWorkspace ws;
  ws.write_data({{"05", "93"}});
  ui::ScriptedUi ui;
  ArticleEntryModel model(ws.ctx, ui);
  model.set_article_text("93");
  model.press_next();  // straight from the article box: no duplicate test
  // This beep comes from Next itself, as it appends a record. A reported duplicate adds two more,
  // which makes the three counted below.
  EXPECT_EQ(ui.count("beep"), 1u);
  EXPECT_TRUE(waits(ui).empty());
  model.set_article_text("93");
  model.leave_article_box(Key::Tab);  // on to "Cột 1"
  EXPECT_EQ(ui.count("beep"), 3u);
  EXPECT_EQ(waits(ui), (std::vector<std::string>{ArticleEntryModel::kRepeated}));
  EXPECT_EQ(model.focus(), Focus::unit());
  // The repeated code stays in the record; leaving the unit box leads back.
  EXPECT_EQ(ws.read_data()[2].dl, "93");
  model.leave_unit_box(Key::Tab);
  EXPECT_EQ(model.focus(), Focus::article());
}

// The third value of the written record is its deletion mark, and the record still counts. The
// stored code has a capital while the keyed one is small, so a comparison that minded case would
// let the duplicate through. Two beeps and no more, since Next is not pressed here.
TEST(ArticleEntry, DuplicateOfARecordMarkedForDeletionCountsAndCaseIsIgnored) {
  for (const auto& [form, stored, keyed] :
       {std::tuple{"01A", "139A", "139a"}, {"01C", "25A", "25a"}}) {
    EntryWorkspace ws(form);
    ws.write_data({{"05", stored, true}});
    ui::ScriptedUi ui;
    ArticleEntryModel model(ws.ctx, ui);
    model.set_article_text(keyed);
    model.leave_article_box(Key::Enter);
    EXPECT_EQ(ui.count("beep"), 2u) << form;
    EXPECT_EQ(waits(ui), (std::vector<std::string>{ArticleEntryModel::kRepeated})) << form;
    EXPECT_EQ(model.focus(), Focus::unit()) << form;
    model.leave_unit_box(Key::Tab);
    EXPECT_EQ(model.focus(), Focus::article()) << form;
  }
}

// By the time column 1 gets the focus, the keyed 10 is already in the file, in the model's own
// record. The search has to leave that record out, or every new code would be reported as a repeat
// of itself.
TEST(ArticleEntry, OwnRecordIsNoDuplicate) {
  EntryWorkspace ws;
  ws.write_data({{"05", "93"}});
  ui::ScriptedUi ui;
  ArticleEntryModel model(ws.ctx, ui);
  model.set_article_text("10");
  model.leave_article_box(Key::Enter);
  // Column 1 already has the focus here. Entering it once more repeats the test against the stored
  // code, which must again find nothing.
  model.focus_column1();
  EXPECT_EQ(ui.count("beep"), 0u);
  EXPECT_EQ(model.focus(), Focus::column_box(1));
}

// The label takes the code as stored, not as typed: 5 keyed in form 01C shows as 05. For that form
// the text around the code changes as well, from "STT dòng trước" to "STT Dòng trước: 05", so both
// texts are compared in full. Next also empties the boxes for the new record.
TEST(ArticleEntry, NextRecordLabelShowsTheCodeThatWasBeingKeyed) {
  for (const auto& [form, keyed, column, first, next] :
       {std::tuple{"01A", "93", 1, "Điều luật trước:", "Điều luật trước: 93"},
        {"01C", "5", 10, "STT dòng trước", "STT Dòng trước: 05"}}) {
    EntryWorkspace ws(form);
    ws.write_data({});
    ui::ScriptedUi ui;
    ArticleEntryModel model(ws.ctx, ui);
    model.set_article_text(keyed);
    model.leave_article_box(Key::Enter);
    // Column 10 is the last one form 01C shows, so the second case also leaves the row at its end
    // before Next is pressed.
    model.leave_column(column, "7", Key::Tab);
    EXPECT_EQ(model.previous_label(), first) << form;
    model.press_next();
    EXPECT_EQ(model.previous_label(), next) << form;
    EXPECT_EQ(model.focus(), Focus::article()) << form;
    EXPECT_EQ(model.article_text(), "") << form;
    EXPECT_EQ(model.column_text(column), "") << form;
    EXPECT_EQ(ui.count("beep"), 1u) << form;
    const auto records = ws.read_data();
    ASSERT_EQ(records.size(), 2u) << form;
    // Columns are numbered from 1 in the dialog, the stored figures from 0.
    EXPECT_EQ(records[0].c[column - 1], 7) << form;
  }
}

// The key is pressed while the article box still holds 10 and has not been left. The code must
// nevertheless reach the first record before the second is appended, and the second starts with
// the same unit.
TEST(ArticleEntry, ThePlusKeyPressesNextForTheSameUnit) {
  EntryWorkspace ws;
  ws.write_data({});
  ui::ScriptedUi ui;
  ArticleEntryModel model(ws.ctx, ui);
  model.set_article_text("10");
  model.bound_key('+');  // "1.Tiếp Đv này"
  EXPECT_EQ(model.previous_label(), "Điều luật trước: 10");
  EXPECT_EQ(model.focus(), Focus::article());
  const auto records = ws.read_data();
  ASSERT_EQ(records.size(), 2u);
  EXPECT_EQ(records[0].dl, "10");
  EXPECT_EQ(records[1].dv, "05");
}

// The file is read while the dialog is still open, so a model that held its changes back until
// closing would fail here. Enter in column 1 also moves on to column 2.
TEST(ArticleEntry, EveryFieldIsInTheFileTheMomentItsBoxIsLeft) {
  EntryWorkspace ws;
  ws.write_data({});
  ui::ScriptedUi ui;
  ArticleEntryModel model(ws.ctx, ui);
  model.set_article_text("2");
  model.leave_article_box(Key::Enter);
  EXPECT_EQ(ws.read_data()[0].dl, "2");
  model.leave_column(1, "12", Key::Enter);
  EXPECT_EQ(model.focus(), Focus::column_box(2));
  // Only puts the text in the box. It is the closing key below that has to store it, so 340 would
  // be lost if the entry ended before the box was left.
  model.set_column_text(2, "340");
  model.bound_key('-');  // ends the entry, the box being left first
  EXPECT_TRUE(model.closed());
  const auto records = ws.read_data();
  ASSERT_EQ(records.size(), 1u);
  EXPECT_EQ(records[0].c[0], 12);
  EXPECT_EQ(records[0].c[1], 340);
}

// Seven digits are already too many for this field, so the eight of 12345678 are refused. The
// earlier 5 stays in both the box and the record; storing the leading digits would leave a
// believable but wrong figure.
TEST(ArticleEntry, FigureTooWideForItsFieldIsRefusedNeverCut) {
  EntryWorkspace ws;
  ws.write_data({});
  ui::ScriptedUi ui;
  ArticleEntryModel model(ws.ctx, ui);
  model.leave_column(3, "5", Key::Tab);
  model.leave_column(3, "12345678", Key::Tab);
  EXPECT_EQ(waits(ui), (std::vector<std::string>{ArticleEntryModel::kTooWide}));
  EXPECT_EQ(model.column_text(3), "5");
  EXPECT_EQ(ws.read_data()[0].c[2], 5);
}

// A figure box takes digits only, and no more than its field holds: a point
// would be dropped ("1.5" stored as 15) and a long figure cut, so both are
// refused with a message and the box keeps what it held.
TEST(ArticleEntry, FigureBoxRefusesAnythingButDigitsThatFit) {
  EntryWorkspace ws;
  ws.write_data({});
  ui::ScriptedUi ui;
  ArticleEntryModel model(ws.ctx, ui);
  struct Case {
    std::string keyed;
    const char* message;  // nothing: taken
  };
  // The order matters, because each refusal is checked against the last text taken. Six digits fit
  // and seven do not, which the pair 1234567 and 123456 shows at the limit. The twenty-digit
  // figure is larger than a signed 64-bit integer holds and must still be reported as too wide. A
  // leading space is refused here, though the article box trims it. The empty text is taken, so a
  // box can be cleared.
  const std::vector<Case> cases{{"1", nullptr},
                                {"1.", ArticleEntryModel::kNotFigure},
                                {"1,5", ArticleEntryModel::kNotFigure},
                                {"1a", ArticleEntryModel::kNotFigure},
                                {" 1", ArticleEntryModel::kNotFigure},
                                {"12345678901234567890", ArticleEntryModel::kTooWide},
                                {"1234567", ArticleEntryModel::kTooWide},
                                {"123456", nullptr},
                                {"", nullptr},
                                {"15", nullptr}};
  // Starts empty, as the box does, and follows each text that was taken. After a refusal it stays
  // as it was, and so must the box.
  std::string held;
  for (const auto& c : cases) {
    // Without this the messages of earlier cases would still be in the log and each later
    // comparison would fail.
    ui.clear_events();
    EXPECT_EQ(model.set_column_text(3, c.keyed), c.message == nullptr) << c.keyed;
    if (c.message == nullptr) held = c.keyed;
    EXPECT_EQ(model.column_text(3), held) << c.keyed;
    EXPECT_EQ(waits(ui),
              c.message ? std::vector<std::string>{c.message} : std::vector<std::string>{})
        << c.keyed;
  }
  // Called without a text, this stores what the box holds, which is the last text taken: 15.
  model.leave_column(3, Key::Tab);
  EXPECT_EQ(ws.read_data()[0].c[2], 15);
}

// The returned value says whether the key is bound, not whether it did anything. The slash gives
// true although nothing changes, while a digit gives false and so remains an ordinary character to
// type. The single record is the one from opening.
TEST(ArticleEntry, SlashIsBoundAndDoesNothing) {
  EntryWorkspace ws;
  ws.write_data({});
  ui::ScriptedUi ui;
  ArticleEntryModel model(ws.ctx, ui);
  EXPECT_TRUE(model.bound_key('/'));
  EXPECT_FALSE(model.bound_key('5'));
  EXPECT_FALSE(model.closed());
  EXPECT_EQ(ui.events().size(), 0u);
  EXPECT_EQ(ws.read_data().size(), 1u);
}

// What the dialog shows of each form: its name, the key's caption, the note
// of the article forms, and the figure columns of the form.
TEST(ArticleEntry, OpensWithTheKeyAndColumnsOfItsForm) {
  struct Shown {
    const char* form;
    const char* dialog;
    const char* key_label;
    const char* previous;
    bool note;
    int columns;
  };
  for (const Shown& f :
       {Shown{"01A", "frmcapnhat_dulieu", "Điều luật", "Điều luật trước:", true, 34},
        {"01B", "frmcapnhat_dulieu", "Điều luật", "Điều luật trước:", true, 34},
        {"01C", "frmcapnhat_01c", "STT dòng", "STT dòng trước", false, 10},
        {"07", "frmcapnhat_dulieu", "Điều luật", "Điều luật trước:", true, 19},
        {"09", "frmcapnhat_dulieu", "Điều luật", "Điều luật trước:", true, 22}}) {
    EntryWorkspace ws(f.form);
    ws.write_data({});
    ui::ScriptedUi ui;
    ArticleEntryModel model(ws.ctx, ui);
    EXPECT_EQ(model.dialog_name(), f.dialog) << f.form;
    EXPECT_EQ(model.article_label(), f.key_label) << f.form;
    EXPECT_EQ(model.previous_label(), f.previous) << f.form;
    EXPECT_EQ(model.note_shown(), f.note) << f.form;
    EXPECT_EQ(model.focus(), Focus::article()) << f.form;
    ASSERT_EQ(ws.read_data().size(), 1u) << f.form;
    EXPECT_EQ(ws.read_data()[0].dv, "05") << f.form;
    int n = 0;
    // Goes over every column the dialog can have and adds one for each that is shown. The count
    // alone would not tell which columns those are, so the last expected one is checked as well.
    for (int c = 1; c <= ArticleEntryModel::kColumns; ++c) n += model.column_shown(c);
    EXPECT_EQ(n, f.columns) << f.form;
    EXPECT_TRUE(model.column_shown(f.columns)) << f.form;
    // Tab from the last shown column goes to the buttons, not to a hidden box.
    model.leave_column(f.columns, "1", Key::Tab);
    EXPECT_EQ(model.focus().box, Focus::Box::NextButton) << f.form;
  }
}

// Unit 05 is in the list, so leaving the box opens nothing and returns to the article box. The
// article keyed first is a listed one, which leaves the unit as the only thing that could call for
// a lookup.
TEST(ArticleEntry, UnitTestKeepsAKnownUnitAndLooksUpAnUnknownOne) {
  EntryWorkspace ws("01A", EntryWorkspace::default_articles(), {{"06", "Khác"}, {"05", "Mẫu"}});
  ws.write_data({});
  ui::ScriptedUi ui;
  ArticleEntryModel model(ws.ctx, ui);
  model.set_article_text("93");
  model.focus_box(Focus::unit());
  model.leave_unit_box(Key::Tab);
  EXPECT_EQ(ui.count("dialog"), 0u);
  EXPECT_EQ(model.focus(), Focus::article());

  // Letter case counts: an office code 5b is not the unit 5B of the list.
  EntryWorkspace other("01A", EntryWorkspace::default_articles(), {{"06", "Khác"}, {"5B", "B"}});
  // Has to be set before the model is built, since the record appended on opening takes its unit
  // from here.
  other.ctx.madv = "5b";
  other.write_data({});
  ui::ScriptedUi ui2;
  ui2.expect_dialog("tracuu", choose_code("5B"));
  ArticleEntryModel model2(other.ctx, ui2);
  model2.set_article_text("93");
  model2.focus_box(Focus::unit());
  model2.leave_unit_box(Key::Tab);
  EXPECT_EQ(waits(ui2), (std::vector<std::string>{ArticleEntryModel::kNoUnit}));
  EXPECT_EQ(model2.unit_text(), "5B");
  EXPECT_EQ(other.read_data()[0].dv, "5B");
  EXPECT_EQ(model2.focus(), Focus::article());
}

// With nothing to choose from, a lookup that kept coming back could never be answered. The model
// then shows its message only and lets the user go on. Three messages result: for ZZ9 on Tab, for
// the unit, and for abc on exit. The last code keyed is stored although no list confirms it.
TEST(ArticleEntry, EmptyListsNeverHoldTheUserInTheDialog) {
  EntryWorkspace ws("01A", {}, {});
  ws.write_data({});
  ui::ScriptedUi ui;  // no lookup may open
  ArticleEntryModel model(ws.ctx, ui);
  model.set_article_text("ZZ9");
  model.leave_article_box(Key::Tab);
  EXPECT_EQ(model.focus(), Focus::column_box(1));
  model.focus_box(Focus::unit());
  model.leave_unit_box(Key::Tab);
  model.set_article_text("abc");
  model.press_exit();
  EXPECT_TRUE(model.closed());
  EXPECT_EQ(ui.count("dialog"), 0u);
  EXPECT_EQ(waits(ui),
            (std::vector<std::string>{kNoArticle, ArticleEntryModel::kNoUnit, kNoArticle}));
  const auto records = ws.read_data();
  ASSERT_EQ(records.size(), 1u);
  EXPECT_EQ(records[0].dv, "05");
  EXPECT_EQ(records[0].dl, "abc");  // flagged by the checks later
}

// An empty list lets unknown codes through, but not one the file's encoding cannot represent. 93
// gives the first message and is stored. 9€ gives the second, then a third that names the
// character by its code point, and the record keeps 93.
TEST(ArticleEntry, CodeTcvn3CannotHoldIsNotStoredWhenNothingCanBeLookedUp) {
  EntryWorkspace ws("01A", {}, {{"05", "Mẫu"}});
  ws.write_data({});
  ui::ScriptedUi ui;
  ArticleEntryModel model(ws.ctx, ui);
  model.set_article_text("93");
  model.leave_article_box(Key::Enter);
  model.set_article_text("9€");
  model.leave_article_box(Key::Enter);
  const auto w = waits(ui);
  ASSERT_EQ(w.size(), 3u);
  EXPECT_EQ(w[1], kNoArticle);
  EXPECT_NE(w[2].find("U+20AC"), std::string::npos) << w[2];
  EXPECT_EQ(ws.read_data()[0].dl, "93");
}

// The suffix comes after the plain number, so 25 stands before 25a. Leaving the empty box is
// enough to open the lookup, and choosing row 0 stores 00, the first line in that order.
TEST(ArticleEntry, LookupListsTheLinesOf01CInNumericOrder) {
  EntryWorkspace ws("01C");
  ws.write_data({});
  ui::ScriptedUi ui;
  std::vector<std::string> listed;
  ui.expect_dialog("tracuu", [&](ui::DialogModel& m) {
    // A cast to a reference throws if another kind of dialog opens, so the wrong dialog fails the
    // test instead of being read as a lookup.
    auto& lookup = dynamic_cast<TracuuModel&>(m);
    for (std::size_t i = 0; i < lookup.rows().size(); ++i) listed.push_back(lookup.rows().code(i));
    lookup.choose(0);
  });
  ArticleEntryModel model(ws.ctx, ui);
  model.leave_article_box(Key::Tab);  // an empty box
  EXPECT_EQ(listed, (std::vector<std::string>{"00", "05", "10", "25", "25a"}));
  EXPECT_EQ(ws.read_data()[0].dl, "00");
}

// The record first takes the office code as it is, 5, and leaving the unit box turns it into 05 in
// both box and file. The scripted lookup must stay unused until the second half.
TEST(ArticleEntry, UnitTestOf01CPadsAOneCharacterCodeAndLowersOneChosenForANonNumber) {
  EntryWorkspace ws("01C", EntryWorkspace::default_keys("01C"),
                    {{"05", "Korvanta huyện Mẫu"}, {"0A", "Mã chữ"}});
  ws.ctx.madv = "5";
  ws.write_data({});
  ui::ScriptedUi ui;
  ui.expect_dialog("tracuu", choose_code("0A"));
  ArticleEntryModel model(ws.ctx, ui);
  EXPECT_EQ(ws.read_data()[0].dv, "5");
  model.set_article_text("10");
  model.focus_box(Focus::unit());
  model.leave_unit_box(Key::Tab);
  EXPECT_EQ(model.unit_text(), "05");  // in the box as well
  EXPECT_EQ(ws.read_data()[0].dv, "05");
  EXPECT_EQ(ui.count("dialog"), 0u);
  EXPECT_EQ(model.focus(), Focus::article());

  // Changed while the dialog is open: the next record takes its unit from the context at that
  // moment. Padding gives 0x, which sends the user to the lookup, and the chosen 0A is stored in
  // small letters.
  ws.ctx.madv = "x";
  model.press_next();
  model.set_article_text("10");
  model.focus_box(Focus::unit());
  model.leave_unit_box(Key::Tab);  // "0x": no leading number, to the lookup
  EXPECT_EQ(waits(ui), (std::vector<std::string>{ArticleEntryModel::kNoUnit}));
  EXPECT_EQ(model.unit_text(), "0a");
  EXPECT_EQ(ws.read_data()[1].dv, "0a");
}

// The figure boxes of 01C take digits that fit their six-digit fields, as
// those of the article entry do: a point or a figure too long is refused with
// the dialog's message, never dropped or cut without a word.
TEST(ArticleEntry, FigureBoxOf01CRefusesAPointAndAFigureTooLongWithAMessage) {
  EntryWorkspace ws("01C");
  ws.write_data({});
  ui::ScriptedUi ui;
  ArticleEntryModel model(ws.ctx, ui);
  const struct {
    const char* keyed;
    const char* message;
  } cases[] = {{"1.5", ArticleEntryModel::kNotFigure},
               {"12345678", ArticleEntryModel::kTooWide},
               {"123456", nullptr}};
  // The two refused texts come first, so 123456 in the box at the end is neither joined to nor
  // replaced by anything from them. Dropping the point would have turned 1.5 into 15.
  for (const auto& c : cases) {
    ui.clear_events();
    EXPECT_EQ(model.set_column_text(10, c.keyed), c.message == nullptr) << c.keyed;
    EXPECT_EQ(waits(ui),
              c.message ? std::vector<std::string>{c.message} : std::vector<std::string>{})
        << c.keyed;
  }
  EXPECT_EQ(model.column_text(10), "123456");
}

}  // namespace
}  // namespace th::entry
