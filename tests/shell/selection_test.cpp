/*
 * Plays the choice of period and form from the dialog to the menu that follows. A test queues its
 * answers with expect_dialog, then runs bdieuluat, which calls them as each dialog opens; the
 * answers must therefore be queued first. The outcome is read from the session context, from the
 * scripted ui and from the tables in the temporary workspace. The failure cases remove or change a
 * table beforehand and check whether the program ends or returns to the system menu.
 */
#include "shell/selection.h"

#include <gtest/gtest.h>

#include "platform/text/tcvn3.h"
#include "platform/ui/scripted_ui.h"
#include "session/demo_workspace_fixture.h"
#include "shell/batdau_model.h"
#include "shell/startup.h"

namespace th::shell {
namespace {

namespace fsys = std::filesystem;

std::optional<std::size_t> index_of(const std::vector<std::string>& list, const std::string& v) {
  for (std::size_t i = 0; i < list.size(); ++i)
    if (list[i] == v) return i;
  // No match is an ordinary result: choose and leave_dialog then press their button without
  // choosing a form, which is how an empty form name works.
  return std::nullopt;
}

// Plays the user in "batdau": the month and year when the choosers are
// shown, the form (none when empty), then "1. Tiếp tục".
std::function<void(ui::DialogModel&)> choose(const std::string& month, int year,
                                             const std::string& form) {
  // The arguments are captured by value because the dialog calls this later, when choose has long
  // returned.
  return [=](ui::DialogModel& m) {
    auto& d = dynamic_cast<BatdauModel&>(m);
    // Month and year are set while the dialog shows its choosers; once a period is stored they are
    // hidden and the arguments have no effect.
    if (d.choosers_shown()) {
      if (auto i = index_of(d.months(), month)) d.choose_month(*i);
      d.set_year(year);
    }
    if (auto i = index_of(d.forms(), form)) d.choose_form(*i);
    d.press_continue();
  };
}

std::function<void(ui::DialogModel&)> leave_dialog(const std::string& form = {}) {
  return [=](ui::DialogModel& m) {
    auto& d = dynamic_cast<BatdauModel&>(m);
    if (auto i = index_of(d.forms(), form)) d.choose_form(*i);
    d.press_exit();
  };
}

std::pair<std::string, std::string> stored_period(const testing::DemoWorkspace& ws) {
  auto t = ws.open(session::Paths{}.tepdottknay);
  // A table without records means that no period is stored, and gives two empty texts. Otherwise
  // the first record holds the month in field 0 and the year in field 1.
  if (t.record_count() == 0) return {};
  return {std::string(text::trim(t.text(1, 0))), std::string(text::trim(t.text(1, 1)))};
}

TEST(Selection, ChoosingPeriodAndFormStoresThePeriodBuildsTheTablesAndShowsTheFamilyMenu) {
  testing::DemoWorkspace ws;
  auto ctx = ws.context();
  ui::ScriptedUi ui;
  ui.expect_dialog("batdau", choose("6", 2009, "01A"));
  bdieuluat(ctx, ui);
  EXPECT_TRUE(ui.stops().empty());
  EXPECT_EQ(stored_period(ws), (std::pair<std::string, std::string>{"6", "2009"}));
  // Period 6 of 2009 starts in December of the year before and ends on 31 May, so the two dates
  // carry different years. The year is kept both in full, "2009", and as its last two digits,
  // "09".
  EXPECT_EQ(ctx.tu_ngay, "01/12/2008");
  EXPECT_EQ(ctx.den_ngay, "31/05/2009");
  EXPECT_EQ(ctx.dunam, "2009");
  EXPECT_EQ(ctx.nam, "09");
  EXPECT_EQ(ctx.dtk, "6 th/2009");
  EXPECT_EQ(ctx.chiso, "TT");
  EXPECT_EQ(ctx.madv, "05");
  EXPECT_EQ(ui.menu_bar().name, "main01ab");
  EXPECT_EQ(ui.title(), "Tổng hợp mẫu biểu thống kê - mẫu số 01A");
  EXPECT_EQ(ui.background().filename(), "nen_xanh.bmp");
  EXPECT_EQ(ui.background_text(), "Korvanta huyện Sơn Lâm - 6 th/2009. Mẫu TK số: 01A");
  EXPECT_EQ(ctx.tepdonvi, ctx.paths.tepmotdv);
  EXPECT_EQ(ws.open(ctx.paths.tepdieuluat).record_count(), 280u);
  EXPECT_EQ(ws.open(ctx.paths.tepnhom).record_count(), 6u);
  auto units = ws.open(ctx.paths.tepmotdv);
  ASSERT_EQ(units.record_count(), 1u);
  EXPECT_EQ(text::trim(units.text(1, 0)), "05");
}

TEST(Selection, StoredPeriodWinsAndTheNextSelectionShowsItsLabel) {
  testing::DemoWorkspace ws;
  auto ctx = ws.context();
  ui::ScriptedUi ui;
  ui.expect_dialog("batdau", choose("12", 2010, "01B"));
  bdieuluat(ctx, ui);
  EXPECT_EQ(stored_period(ws), (std::pair<std::string, std::string>{"12", "2010"}));
  EXPECT_EQ(ctx.tu_ngay, "01/12/2009")
      << "start month equal to the end month puts the start in the year before";

  // Starting from true makes the check fail if the second dialog never opens and so never sets the
  // value.
  bool shown = true;
  std::string label;
  ui.expect_dialog("batdau", [&](ui::DialogModel& m) {
    auto& d = dynamic_cast<BatdauModel&>(m);
    shown = d.choosers_shown();
    label = d.period_label();
    d.choose_month(0);  // "3": not read, the stored period wins
    d.set_year(2013);
    d.choose_form(*index_of(d.forms(), "07"));
    d.press_continue();
  });
  bdieuluat(ctx, ui);
  EXPECT_FALSE(shown);
  EXPECT_EQ(label, "12 tháng / năm 2010");
  // Month and year come from the stored 12/2010; the 3/2013 set in the dialog leaves no trace.
  EXPECT_EQ(ctx.thang, "12");
  EXPECT_EQ(ctx.nam, "10");
  EXPECT_EQ(ui.menu_bar().name, "main07_09");
}

TEST(Selection, NoFormChosenAsksAgainWithThePeriodNowStored) {
  testing::DemoWorkspace ws;
  auto ctx = ws.context();
  ui::ScriptedUi ui;
  // The empty form name matches no entry, so "continue" is pressed with no form chosen. The period
  // is stored all the same, which is why the second dialog no longer shows its choosers.
  ui.expect_dialog("batdau", choose("6", 2009, ""));
  bool shown_second_time = true;
  ui.expect_dialog("batdau", [&](ui::DialogModel& m) {
    shown_second_time = dynamic_cast<BatdauModel&>(m).choosers_shown();
    choose("", 2009, "01C")(m);
  });
  bdieuluat(ctx, ui);
  EXPECT_EQ(ui.stops(), std::vector<std::string>{"Hãy chọn số mẫu biểu!"});
  EXPECT_FALSE(shown_second_time);
  EXPECT_EQ(ui.menu_bar().name, "main01c");
}

TEST(Selection, EmptyMonthListEntryStoresAnEmptyPeriodWithZeroDates) {
  testing::DemoWorkspace ws;
  {  // a period table without period 6: the month list shows nothing at first
    auto t =
        tables::open_table_or_throw(files::Workspace(ws.root()), session::Paths{}.tepkythongkemau);
    // Record 2 is period 6, the month the dialog otherwise starts on. Once it reads "7" there is
    // no such entry, so month_index is empty. The block ends the use of the table before the
    // selection opens it.
    t.set_text(2, 0, "7");
  }
  auto ctx = ws.context();
  ui::ScriptedUi ui;
  std::optional<std::size_t> first;
  ui.expect_dialog("batdau", [&](ui::DialogModel& m) {
    auto& d = dynamic_cast<BatdauModel&>(m);
    first = d.month_index();
    d.choose_form(*index_of(d.forms(), "01A"));
    d.press_continue();
  });
  bdieuluat(ctx, ui);
  EXPECT_FALSE(first);
  EXPECT_EQ(stored_period(ws), (std::pair<std::string, std::string>{"", "2009"}));
  // Without a matching period row, day and month come out as 0. The start still falls in the year
  // before, 2008, in line with equal start and end months, as for 12/2010.
  EXPECT_EQ(ctx.tu_ngay, "0/0/2008");
  EXPECT_EQ(ctx.den_ngay, "0/0/2009");
}

TEST(Selection, StarShowsTheSystemMenuWithoutDerivedTables) {
  testing::DemoWorkspace ws;
  auto ctx = ws.context();
  ui::ScriptedUi ui;
  ui.expect_dialog("batdau", choose("6", 2009, "*"));
  bdieuluat(ctx, ui);
  EXPECT_EQ(ui.menu_bar().name, "main");
  EXPECT_EQ(ui.title(), "Tổng hợp mẫu biểu thống kê - mẫu số *");
  // The workspace is new, so a file found here could only have been made by this selection.
  EXPECT_FALSE(fsys::exists(ws.host(ctx.paths.tepdieuluat)));
  EXPECT_FALSE(fsys::exists(ws.host(ctx.paths.tepmotdv)));
}

TEST(Selection, ListsAreInNumericOrderAndTypingPicksAForm) {
  testing::DemoWorkspace ws;
  auto ctx = ws.context();
  ui::ScriptedUi ui;
  ui.expect_dialog("batdau", [&](ui::DialogModel& m) {
    auto& d = dynamic_cast<BatdauModel&>(m);
    EXPECT_EQ(d.months(), (std::vector<std::string>{"3", "6", "9", "12"}));
    EXPECT_EQ(d.forms(), (std::vector<std::string>{"*", "01A", "01B", "01C", "07", "09"}));
    EXPECT_EQ(d.month_index(), std::optional<std::size_t>(1));
    EXPECT_EQ(d.year(), 2009);
    EXPECT_FALSE(d.form_index());
    // Two forms start after "*" with "01", and typing 0 takes the first, 01A. The choice reaches
    // ctx.sobieu at once, before any button is pressed.
    EXPECT_TRUE(d.type_form_char('0'));
    EXPECT_EQ(ctx.sobieu, "01A");
    // A year above the range is pulled back to the upper limit, so 2020 becomes 2015.
    d.set_year(2020);
    EXPECT_EQ(d.year(), 2015);
    d.press_exit();
  });
  bdieuluat(ctx, ui);
}

TEST(Selection, ExitRunsTheStartUpAgainAndShowsTheSystemMenu) {
  testing::DemoWorkspace ws;
  auto ctx = ws.context();
  ui::ScriptedUi ui;
  ui.expect_dialog("batdau", leave_dialog());
  bdieuluat(ctx, ui);
  EXPECT_TRUE(ui.stops().empty());
  EXPECT_EQ(ui.menu_bar().name, "main");
  // Leaving by the exit button stores no period, so the next selection would still have to ask for
  // one.
  EXPECT_EQ(stored_period(ws), (std::pair<std::string, std::string>{}));
  EXPECT_FALSE(ui.quit_requested());
}

TEST(Selection, MissingCommonTableEndsTheProgram) {
  testing::DemoWorkspace ws;
  fsys::remove(ws.root() / "chung_09/Chuong99.dbf");
  auto ctx = ws.context();
  ui::ScriptedUi ui;
  ui.expect_dialog("batdau", choose("6", 2009, "01A"));
  bdieuluat(ctx, ui);
  // One table is missing, yet the message names the whole group of five.
  EXPECT_EQ(ui.stops(),
            std::vector<std::string>{"Thiếu file trong C:\\Huyen\\chung_09: "
                                     "DV.dbf/DL.dbf/DL99.dbf/Chuong.dbf/Chuong99.dbf !"});
  EXPECT_TRUE(ui.quit_requested());
  EXPECT_EQ(ui.title(), "");
  EXPECT_EQ(ui.background().filename(), "nen_trang.bmp");
}

TEST(Selection, MissingRulesOf4AEndTheProgramOnEntering) {
  testing::DemoWorkspace ws;
  fsys::remove(ws.root() / "K362_09/SysData/QT4B.dbf");
  auto ctx = ws.context();
  ui::ScriptedUi ui;
  // No dialog is scripted, because the missing rule table ends the program before the selection
  // dialog opens.
  bdieuluat(ctx, ui);
  EXPECT_EQ(ui.stops(),
            std::vector<std::string>{"Thiếu file trong C:\\huyen\\K362_09\\SysData: QT4B.dbf"});
  EXPECT_TRUE(ui.quit_requested());
}

// The start-up block takes the menu bar away; a fault in the selection after
// it must not leave an empty window: its stop box, then the system menu.
TEST(Selection, AFaultInTheSelectionEndsOnTheSystemMenu) {
  for (const char* gone : {"chung_09/huyen.dbf", "K362_09/SysData/DSMauBieu.dbf"}) {
    testing::DemoWorkspace ws;
    auto ctx = ws.context();
    ui::ScriptedUi ui;
    start_program(ctx, ui);
    ASSERT_EQ(ui.menu_bar().name, "main");
    // The table is removed after the start, which must succeed so that there is a system menu to
    // come back to. Each pass has its own workspace, so one missing file does not affect the next
    // case.
    fsys::remove(ws.root() / gone);
    ui.expect_dialog("batdau", choose("6", 2009, "01A"));
    ui.trigger("thoat_mainsobieu");
    ASSERT_EQ(ui.stops().size(), 1u) << gone;
    EXPECT_NE(ui.stops()[0].find(fsys::path(gone).filename().string()), std::string::npos)
        << ui.stops()[0];
    EXPECT_EQ(ui.menu_bar().name, "main") << gone;
    EXPECT_FALSE(ui.quit_requested()) << gone;
    EXPECT_EQ(ui.background().filename(), "nen_trang.bmp") << gone;
    EXPECT_EQ(ui.background_text(), "") << gone;
  }
}

TEST(Selection, ProvinceOfficeTakesItsUnitsFromPhong) {
  testing::DemoWorkspace ws;
  ws.set_office_code("62");
  auto ctx = ws.context();
  ui::ScriptedUi ui;
  ui.expect_dialog("batdau", choose("6", 2009, "09"));
  bdieuluat(ctx, ui);
  auto units = ws.open(ctx.paths.tepmotdv);
  ASSERT_EQ(units.record_count(), 1u);
  // The stored name is in TCVN3 bytes and has to be converted before it can equal the UTF-8
  // literal.
  EXPECT_EQ(text::tcvn3_to_utf8(text::trim(units.text(1, 1))), "Korvanta tỉnh Đông Giang");
}

}  // namespace
}  // namespace th::shell
