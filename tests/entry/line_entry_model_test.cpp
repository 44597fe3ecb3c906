// The line entry dialog of form 01C: the entry model with the line list
// Dong_1C.dbf in place of the article list.
#include <gtest/gtest.h>

#include "entry/article_entry_model.h"
#include "entry/entry_fixture.h"
#include "platform/ui/scripted_ui.h"

namespace th::entry {
namespace {

using test::choose_code;
using test::EntryWorkspace;

constexpr const char* kNoLine = ArticleEntryModel::kNoArticle;  // the same words as for articles

// Picks the texts of the "wait" messages out of everything the scripted UI recorded, in the order
// shown.
std::vector<std::string> waits(const ui::ScriptedUi& ui) {
  std::vector<std::string> out;
  for (const auto& e : ui.events())
    if (e.kind == "wait") out.push_back(e.text);
  return out;
}

struct LineWorkspace : EntryWorkspace {
  explicit LineWorkspace(const std::vector<test::CodeName>& units = {{"05", "Korvanta huyện Mẫu"}})
      : EntryWorkspace("01C", default_lines(), units) {
    // Puts an empty data file with the structure of C.dbf in place before a test builds its model.
    write_data({});
  }
};

TEST(LineEntry, OpensWithTheLineBoxTenColumnsAndNoNote) {
  LineWorkspace ws;
  ui::ScriptedUi ui;
  ArticleEntryModel model(ws.ctx, ui);
  EXPECT_EQ(model.dialog_name(), "frmcapnhat_01c");
  EXPECT_EQ(model.article_label(), "STT dòng");
  EXPECT_FALSE(model.note_shown());
  EXPECT_EQ(model.previous_label(), "STT dòng trước");
  EXPECT_EQ(model.focus(), Focus::article());
  int shown = 0;
  // Each shown column adds 1. The loop runs over all the columns of the shared model, so an
  // eleventh one shown by mistake would be counted too.
  for (int c = 1; c <= ArticleEntryModel::kColumns; ++c) shown += model.column_shown(c);
  EXPECT_EQ(shown, 10);
  EXPECT_TRUE(model.column_shown(10));
  const auto records = ws.read_data();
  // The data file was empty, so opening the dialog has itself appended a record and given it the
  // unit.
  ASSERT_EQ(records.size(), 1u);
  EXPECT_EQ(records[0].dv, "05");
  EXPECT_EQ(records[0].c.size(), 10u);
}

// How the line test treats a keyed number, by the key that left the box.
struct LineCase {
  const char* name;
  const char* keyed;
  Key key;
  const char* chosen;  // answered in the lookup; nullptr: no lookup expected
  const char* stored;
};

class LineTest : public ::testing::TestWithParam<LineCase> {};

TEST_P(LineTest, StoresTheNumberOrSendsToTheLookup) {
  const LineCase& c = GetParam();
  LineWorkspace ws;
  ui::ScriptedUi ui;
  // The lookup step is queued only when the case names a choice; the dialog count below fails if a
  // lookup opens without one.
  if (c.chosen) ui.expect_dialog("tracuu", choose_code(c.chosen));
  ArticleEntryModel model(ws.ctx, ui);
  model.set_article_text(c.keyed);
  model.leave_article_box(c.key);
  EXPECT_EQ(ui.count("dialog"), c.chosen ? 1u : 0u);
  EXPECT_EQ(waits(ui), c.chosen ? std::vector<std::string>{kNoLine} : std::vector<std::string>{});
  EXPECT_EQ(ws.read_data()[0].dl, c.stored);
  // The box must show what was stored, so a keyed " 5 " turns into "05" there as well.
  EXPECT_EQ(model.article_text(), c.stored);
  EXPECT_EQ(model.focus(), Focus::column_box(1));
}

// A number is looked for in its two-digit form: "5" is found as "05", while "7" becomes "07",
// which the list lacks, and goes to the lookup. A lone "0" depends on the key: Enter searches it
// as "00", which exists, but Tab goes straight to the lookup. Letters are lowered before storing,
// so "25A" gives "25a".
INSTANTIATE_TEST_SUITE_P(
    Lines, LineTest,
    ::testing::Values(
        LineCase{"OneDigitFoundAsTwo", "5", Key::Enter, nullptr, "05"},
        LineCase{"OneDigitFoundAsTwoAfterTab", " 5 ", Key::Tab, nullptr, "05"},
        LineCase{"ZeroWithTabGoesToTheLookupWithoutSearch", "0", Key::Tab, "10", "10"},
        LineCase{"ZeroWithEnterIsSearchedAsDoubleZero", "0", Key::Enter, nullptr, "00"},
        LineCase{"LetterStoredSmall", "25A", Key::Enter, nullptr, "25a"},
        LineCase{"TwentyFiveIsNotTwentyFiveA", "25", Key::Tab, nullptr, "25"},
        LineCase{"MissingLineGoesToTheLookup", "7", Key::Enter, "25a", "25a"}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(LineEntry, MissingLineKeepsTheBoxUntilALineIsChosen) {
  LineWorkspace ws;
  ui::ScriptedUi ui;
  // A lookup closed without a choice does not release the box: the message comes again and the
  // lookup reopens. Two closings and one choice therefore make three messages.
  ui.expect_dialog("tracuu");  // closed from its title bar
  ui.expect_dialog("tracuu");
  ui.expect_dialog("tracuu", choose_code("05"));
  ArticleEntryModel model(ws.ctx, ui);
  model.set_article_text("39");
  model.leave_article_box(Key::Tab);
  EXPECT_EQ(waits(ui), (std::vector<std::string>{kNoLine, kNoLine, kNoLine}));
  EXPECT_EQ(ws.read_data()[0].dl, "05");
  EXPECT_EQ(ui.pending_steps(), 0u);
}

TEST(LineEntry, LookupListsTheLinesInNumericOrder) {
  LineWorkspace ws;
  ui::ScriptedUi ui;
  std::vector<std::string> listed;
  ui.expect_dialog("tracuu", [&](ui::DialogModel& m) {
    auto& lookup = dynamic_cast<TracuuModel&>(m);
    for (const auto& row : lookup.rows()) listed.push_back(row.code);
    lookup.choose(0);
  });
  ArticleEntryModel model(ws.ctx, ui);
  model.leave_article_box(Key::Tab);  // an empty box
  // The list is stored as 00, 05, 25, 25a, 10. Sorting by number moves 10 forward, while 25 and
  // 25a have the same value and keep their stored order.
  EXPECT_EQ(listed, (std::vector<std::string>{"00", "05", "10", "25", "25a"}));
  EXPECT_EQ(ws.read_data()[0].dl, "00");
}

TEST(LineEntry, UnitTestPadsAOneCharacterCodeAndLowersOneChosenForANonNumber) {
  LineWorkspace ws({{"05", "Korvanta huyện Mẫu"}, {"0A", "Mã chữ"}});
  // The unit is set before the model is built, because the record appended on opening takes it
  // from the context as it stands, still unpadded.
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
  // "05" is in the unit list, so the queued lookup step remains for the second record below.
  EXPECT_EQ(ui.count("dialog"), 0u);
  EXPECT_EQ(model.focus(), Focus::article());

  // The next record takes its unit from the context again, so this must come before press_next.
  ws.ctx.madv = "x";
  model.press_next();
  model.set_article_text("10");
  model.focus_box(Focus::unit());
  model.leave_unit_box(Key::Tab);  // "0x": no leading number, to the lookup
  EXPECT_EQ(waits(ui), (std::vector<std::string>{ArticleEntryModel::kNoUnit}));
  // The unit list holds "0A", but the code chosen here reaches both the box and the record in
  // small letters.
  EXPECT_EQ(model.unit_text(), "0a");
  EXPECT_EQ(ws.read_data()[1].dv, "0a");
}

TEST(LineEntry, RepeatedUnitAndLineIsReportedAtColumn1) {
  LineWorkspace ws;
  // The stored pair differs from the keyed one in the case of its letter and is marked deleted; it
  // still counts as a repeat.
  ws.write_data({{"05", "25A", true}});
  ui::ScriptedUi ui;
  ArticleEntryModel model(ws.ctx, ui);
  model.set_article_text("25a");
  model.leave_article_box(Key::Enter);
  EXPECT_EQ(ui.count("beep"), 2u);
  EXPECT_EQ(waits(ui), (std::vector<std::string>{ArticleEntryModel::kRepeated}));
  // The focus goes back to the unit box instead of on to the figures, and from there to the line
  // box, so that either part of the pair can be keyed again.
  EXPECT_EQ(model.focus(), Focus::unit());
  model.leave_unit_box(Key::Tab);
  EXPECT_EQ(model.focus(), Focus::article());
}

// The figure boxes of 01C take digits that fit their six-digit fields, as
// those of the article entry do: a point or a figure too long is refused with
// the dialog's message, never dropped or cut without a word.
TEST(LineEntry, FigureBoxRefusesAPointAndAFigureTooLongWithAMessage) {
  LineWorkspace ws;
  ui::ScriptedUi ui;
  ArticleEntryModel model(ws.ctx, ui);
  const struct {
    const char* keyed;
    const char* message;
  } cases[] = {{"1.5", ArticleEntryModel::kNotFigure},
               {"12345678", ArticleEntryModel::kTooWide},
               {"123456", nullptr}};
  for (const auto& c : cases) {
    // Clearing the events lets each case see only its own message.
    ui.clear_events();
    EXPECT_EQ(model.set_column_text(10, c.keyed), c.message == nullptr) << c.keyed;
    EXPECT_EQ(waits(ui),
              c.message ? std::vector<std::string>{c.message} : std::vector<std::string>{})
        << c.keyed;
  }
  // The two refused texts left nothing behind; the box holds the six digits that fit.
  EXPECT_EQ(model.column_text(10), "123456");
}

TEST(LineEntry, NextRecordLabelShowsTheLineThatWasBeingKeyed) {
  LineWorkspace ws;
  ui::ScriptedUi ui;
  ArticleEntryModel model(ws.ctx, ui);
  model.set_article_text("5");
  model.leave_article_box(Key::Enter);
  model.leave_column(10, "4", Key::Tab);
  model.press_next();
  // The label shows the stored form "05" and not the "5" that was keyed.
  EXPECT_EQ(model.previous_label(), "STT Dòng trước: 05");
  EXPECT_EQ(model.focus(), Focus::article());
  EXPECT_EQ(ui.count("beep"), 1u);
  const auto records = ws.read_data();
  // press_next has appended a second record, while the figure 4 stays in column 10 of the first.
  ASSERT_EQ(records.size(), 2u);
  EXPECT_EQ(records[0].c[9], 4);
}

}  // namespace
}  // namespace th::entry
