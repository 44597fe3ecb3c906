/*
 * Drives the article entry dialog as a user would, by keying text, leaving boxes with Enter or Tab
 * and pressing buttons, then checks the focus, the messages and the data file. The model writes to
 * the file as it goes, so records are read back while the dialog is still open. Lookup answers are
 * queued on the ScriptedUi before the action that opens the lookup. Write the data file before
 * building the model, because opening the dialog already appends a record.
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

// Texts of the wait messages in the order shown. Beeps and dialogs are left out here and counted
// through ui.count instead.
std::vector<std::string> waits(const ui::ScriptedUi& ui) {
  std::vector<std::string> out;
  for (const auto& e : ui.events())
    if (e.kind == "wait") out.push_back(e.text);
  return out;
}

TEST(ArticleEntry, OpeningAppendsARecordWithTheOfficeCodeAndFocusesTheArticleBox) {
  EntryWorkspace ws;
  // One record is there already, so the record appended on opening is number 2.
  ws.write_data({{"05", "93"}});
  ui::ScriptedUi ui;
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

TEST(ArticleEntry, ExitAtOnceOpensTheLookupAndLeavesOneRecordWithTheChosenArticle) {
  EntryWorkspace ws;
  ws.write_data({});
  ui::ScriptedUi ui;
  // The article box is empty when exit is pressed, so the message comes first and then this
  // lookup, whose choice goes into the record before the dialog closes.
  ui.expect_dialog("tracuu", choose_code("93"));
  ArticleEntryModel model(ws.ctx, ui);
  model.press_exit();
  EXPECT_TRUE(model.closed());
  EXPECT_EQ(waits(ui), (std::vector<std::string>{kNoArticle}));
  const auto records = ws.read_data();
  ASSERT_EQ(records.size(), 1u);
  EXPECT_EQ(records[0].dv, "05");
  EXPECT_EQ(records[0].dl, "93");
  // A record nobody keyed figures into must read back as zero in all 34 columns and in the error
  // field, not as blanks.
  EXPECT_EQ(records[0].c, std::vector<double>(34, 0));
  EXPECT_EQ(records[0].loi, 0);
}

TEST(ArticleEntry, LookupClosedWithoutAChoiceComesBackUntilACodeIsChosen) {
  EntryWorkspace ws;
  ws.write_data({});
  ui::ScriptedUi ui;
  // The first lookup gives no code, so the message and the lookup both come again. That is why two
  // messages are expected below for one wrong code.
  ui.expect_dialog("tracuu");  // closed from its title bar
  ui.expect_dialog("tracuu", choose_code("10"));
  ArticleEntryModel model(ws.ctx, ui);
  model.set_article_text("777");
  model.leave_article_box(Key::Enter);
  EXPECT_EQ(waits(ui), (std::vector<std::string>{kNoArticle, kNoArticle}));
  EXPECT_EQ(model.article_text(), "10");
  EXPECT_EQ(ws.read_data()[0].dl, "10");
  // No answer is left in the queue, so both lookups did open.
  EXPECT_EQ(ui.pending_steps(), 0u);
}

// How the article test treats a keyed code, by the key that left the box.
struct ArticleCase {
  // Becomes part of the test's name, so it may hold only letters and digits.
  const char* name;
  const char* keyed;
  Key key;
  const char* chosen;  // answered in the lookup; nullptr: no lookup expected
  // Expected both in the record and in the box once the box has been left.
  const char* stored;
};

class ArticleTest : public ::testing::TestWithParam<ArticleCase> {};

TEST_P(ArticleTest, StoresTheCodeOrSendsToTheLookup) {
  const ArticleCase& c = GetParam();
  EntryWorkspace ws;
  ws.write_data({});
  ui::ScriptedUi ui;
  if (c.chosen) ui.expect_dialog("tracuu", choose_code(c.chosen));
  ArticleEntryModel model(ws.ctx, ui);
  model.set_article_text(c.keyed);
  model.leave_article_box(c.key);
  EXPECT_EQ(ui.count("dialog"), c.chosen ? 1u : 0u);
  EXPECT_EQ(ws.read_data()[0].dl, c.stored);
  EXPECT_EQ(model.article_text(), c.stored);
  // Whether the code was accepted as keyed or chosen in the lookup, the entry goes on to the first
  // figure.
  EXPECT_EQ(model.focus(), Focus::column_box(1));
}

// Codes are trimmed and put in small letters before the search, so " 139A " is found as 139a. The
// key matters for a code without a leading digit: a5 is searched for after Enter, but Tab goes to
// the lookup even though a5 is in the list. The code must match as a whole, so 13 is not taken for
// the start of 139a, and a character outside TCVN3, such as the euro sign, counts as not found.
INSTANTIATE_TEST_SUITE_P(
    Codes, ArticleTest,
    ::testing::Values(
        ArticleCase{"CapitalStoredSmall", " 139A ", Key::Enter, nullptr, "139a"},
        ArticleCase{"CapitalStoredSmallAfterTab", "139A", Key::Tab, nullptr, "139a"},
        ArticleCase{"NoLeadingDigitWithEnterIsSearched", "A5", Key::Enter, nullptr, "a5"},
        ArticleCase{"NoLeadingDigitWithTabGoesToTheLookup", "a5", Key::Tab, "a5", "a5"},
        ArticleCase{"NoLeadingDigitWithEnterNotFoundGoesToTheLookup", "zz", Key::Enter, "2", "2"},
        ArticleCase{"ZeroWithTabGoesToTheLookup", "0", Key::Tab, "9", "9"},
        ArticleCase{"UnknownNumberGoesToTheLookup", "94", Key::Tab, "93", "93"},
        ArticleCase{"WholeCodeNotAPrefix", "13", Key::Enter, "100", "100"},
        ArticleCase{"CharacterTcvn3LacksGoesToTheLookup", "9€", Key::Enter, "9", "9"}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(ArticleEntry, DuplicateReportedOnlyWhenColumn1ReceivesTheFocus) {
  EntryWorkspace ws;
  ws.write_data({{"05", "93"}});
  ui::ScriptedUi ui;
  ArticleEntryModel model(ws.ctx, ui);
  model.set_article_text("93");
  // The focus never reaches column 1 on this path, so 93 is stored a second time without a report,
  // and the single beep belongs to the move to a new record.
  model.press_next();  // straight from the article box: no duplicate test
  EXPECT_EQ(ui.count("beep"), 1u);
  EXPECT_TRUE(waits(ui).empty());
  model.set_article_text("93");
  model.leave_article_box(Key::Tab);  // on to "Cột 1"
  // The count runs on from the earlier beep, so the duplicate report adds two.
  EXPECT_EQ(ui.count("beep"), 3u);
  EXPECT_EQ(waits(ui), (std::vector<std::string>{ArticleEntryModel::kRepeated}));
  // The focus goes to the unit box because the unit is part of the key: the same article may stand
  // under another unit.
  EXPECT_EQ(model.focus(), Focus::unit());
  // The repeated code stays in the record; leaving the unit box leads back.
  EXPECT_EQ(ws.read_data()[2].dl, "93");
  model.leave_unit_box(Key::Tab);
  EXPECT_EQ(model.focus(), Focus::article());
}

TEST(ArticleEntry, DuplicateOfARecordMarkedForDeletionCountsAndCaseIsIgnored) {
  EntryWorkspace ws;
  // The third value marks the record as deleted. Its capital A also differs from the keyed 139a,
  // so one record covers both rules.
  ws.write_data({{"05", "139A", true}});
  ui::ScriptedUi ui;
  ArticleEntryModel model(ws.ctx, ui);
  model.set_article_text("139a");
  model.leave_article_box(Key::Enter);
  EXPECT_EQ(ui.count("beep"), 2u);
  EXPECT_EQ(model.focus(), Focus::unit());
}

TEST(ArticleEntry, OwnRecordIsNoDuplicate) {
  EntryWorkspace ws;
  ws.write_data({{"05", "93"}});
  ui::ScriptedUi ui;
  ArticleEntryModel model(ws.ctx, ui);
  model.set_article_text("10");
  model.leave_article_box(Key::Enter);
  // The record already holds 10 in the file by now, so testing again would find it if the model
  // did not leave out its own record.
  model.focus_column1();
  EXPECT_EQ(ui.count("beep"), 0u);
  EXPECT_EQ(model.focus(), Focus::column_box(1));
}

TEST(ArticleEntry, NextRecordLabelShowsTheArticleThatWasBeingKeyed) {
  EntryWorkspace ws;
  ws.write_data({});
  ui::ScriptedUi ui;
  ArticleEntryModel model(ws.ctx, ui);
  model.set_article_text("93");
  model.leave_article_box(Key::Enter);
  model.leave_column(1, "7", Key::Tab);
  // The label does not follow the keying; it changes only on the move to the next record.
  EXPECT_EQ(model.previous_label(), "Điều luật trước:");
  model.press_next();
  EXPECT_EQ(model.previous_label(), "Điều luật trước: 93");
  EXPECT_EQ(model.focus(), Focus::article());
  EXPECT_EQ(model.article_text(), "");
  EXPECT_EQ(model.column_text(1), "");
  model.set_article_text("10");
  model.bound_key('+');  // the + key presses "1.Tiếp Đv này"
  EXPECT_EQ(model.previous_label(), "Điều luật trước: 10");
  const auto records = ws.read_data();
  // Two articles were keyed, but each move appends a new record at once, so a third one with only
  // the unit is in the file.
  ASSERT_EQ(records.size(), 3u);
  EXPECT_EQ(records[0].c[0], 7);
  EXPECT_EQ(records[1].dl, "10");
  EXPECT_EQ(records[2].dv, "05");
  // One beep for the Next button and one for the + key.
  EXPECT_EQ(ui.count("beep"), 2u);
}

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
  // The text is set but the box is not left, so the figure is still only on the screen when the
  // minus key arrives.
  model.set_column_text(2, "340");
  model.bound_key('-');  // ends the entry, the box being left first
  EXPECT_TRUE(model.closed());
  const auto records = ws.read_data();
  // Ending the entry appends nothing, unlike moving on to the next record.
  ASSERT_EQ(records.size(), 1u);
  EXPECT_EQ(records[0].c[0], 12);
  EXPECT_EQ(records[0].c[1], 340);
}

TEST(ArticleEntry, FigureTooWideForItsFieldIsRefusedNeverCut) {
  EntryWorkspace ws;
  ws.write_data({});
  ui::ScriptedUi ui;
  ArticleEntryModel model(ws.ctx, ui);
  // A first figure that fits is stored, so the refusal of the next one can be seen to bring back 5
  // in the box and leave 5 in the record. Column 3 is c[2], since the figures read back count from
  // 0.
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
  // The cases run in this order on one box, and each starts from what the last accepted one left.
  // The box holds 1 through the six refusals, then 123456, then nothing, then 15. Six digits fit
  // and seven do not; the figure of twenty digits is too large for a signed 64-bit integer as
  // well, and must still be reported as too wide, not as something other than a figure.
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
  std::string held;
  for (const auto& c : cases) {
    ui.clear_events();
    EXPECT_EQ(model.set_column_text(3, c.keyed), c.message == nullptr) << c.keyed;
    if (c.message == nullptr) held = c.keyed;
    EXPECT_EQ(model.column_text(3), held) << c.keyed;
    EXPECT_EQ(waits(ui),
              c.message ? std::vector<std::string>{c.message} : std::vector<std::string>{})
        << c.keyed;
  }
  // Without a text argument, the column is left with what the box holds, the last accepted 15.
  model.leave_column(3, Key::Tab);
  EXPECT_EQ(ws.read_data()[0].c[2], 15);
}

TEST(ArticleEntry, SlashIsBoundAndDoesNothing) {
  EntryWorkspace ws;
  ws.write_data({});
  ui::ScriptedUi ui;
  ArticleEntryModel model(ws.ctx, ui);
  // True means the dialog has used the key up, and false leaves it to the box, so a digit can
  // still be typed.
  EXPECT_TRUE(model.bound_key('/'));
  EXPECT_FALSE(model.bound_key('5'));
  EXPECT_FALSE(model.closed());
  // Opening the dialog raises no event either, so anything found here would come from the two
  // keys.
  EXPECT_EQ(ui.events().size(), 0u);
  EXPECT_EQ(ws.read_data().size(), 1u);
}

TEST(ArticleEntry, ColumnsShownByForm) {
  for (const auto& [form, shown] : {std::pair{"01A", 34}, {"01B", 34}, {"07", 19}, {"09", 22}}) {
    EntryWorkspace ws(form);
    ws.write_data({});
    ui::ScriptedUi ui;
    ArticleEntryModel model(ws.ctx, ui);
    int n = 0;
    // column_shown counts as 1 or 0, so n is the number of shown columns among all that the dialog
    // has.
    for (int c = 1; c <= ArticleEntryModel::kColumns; ++c) n += model.column_shown(c);
    EXPECT_EQ(n, shown) << form;
    // The count alone would not tell which columns are shown, so the last expected one is tested
    // by itself.
    EXPECT_TRUE(model.column_shown(shown)) << form;
    // Tab from the last shown column goes to the buttons, not to a hidden box.
    model.leave_column(shown, "1", Key::Tab);
    EXPECT_EQ(model.focus().box, Focus::Box::NextButton) << form;
  }
}

TEST(ArticleEntry, UnitTestKeepsAKnownUnitAndLooksUpAnUnknownOne) {
  // The third argument is the unit list. The office code 05 is in it, though not first, so leaving
  // the unit box needs no lookup.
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
  // The code is changed before the model is built, because the record appended on opening takes
  // its unit from the context.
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
  // The chosen unit replaces 5b in the record as well as in the box.
  EXPECT_EQ(other.read_data()[0].dv, "5B");
  EXPECT_EQ(model2.focus(), Focus::article());
}

TEST(ArticleEntry, EmptyListsNeverHoldTheUserInTheDialog) {
  // With both lists empty a lookup could never give a code, and asking again until one is chosen
  // would never end. The model shows the message and lets the user go on.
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
  // One message for each box left with an unknown code, in the order of the steps: ZZ9 in the
  // article box, the unit, then abc on exit.
  EXPECT_EQ(waits(ui),
            (std::vector<std::string>{kNoArticle, ArticleEntryModel::kNoUnit, kNoArticle}));
  const auto records = ws.read_data();
  ASSERT_EQ(records.size(), 1u);
  EXPECT_EQ(records[0].dv, "05");
  EXPECT_EQ(records[0].dl, "abc");  // flagged by the checks later
}

TEST(ArticleEntry, CodeTcvn3CannotHoldIsNotStoredWhenNothingCanBeLookedUp) {
  EntryWorkspace ws("01A", {}, {{"05", "Mẫu"}});
  ws.write_data({});
  ui::ScriptedUi ui;
  ArticleEntryModel model(ws.ctx, ui);
  // Nothing can be looked up, so 93 is stored after the first message although no list holds it.
  model.set_article_text("93");
  model.leave_article_box(Key::Enter);
  model.set_article_text("9€");
  model.leave_article_box(Key::Enter);
  const auto w = waits(ui);
  // The first code gives one message. The second gives two: the code is not in the list, and then
  // the character that cannot be stored is named by its code point.
  ASSERT_EQ(w.size(), 3u);
  EXPECT_EQ(w[1], kNoArticle);
  EXPECT_NE(w[2].find("U+20AC"), std::string::npos) << w[2];
  // The record keeps the last code that could be written, not a shortened 9.
  EXPECT_EQ(ws.read_data()[0].dl, "93");
}

}  // namespace
}  // namespace th::entry
