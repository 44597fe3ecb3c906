/*
 * Takes the different ways out of the program and checks which files each one erases, keeps or
 * rebuilds. Most tests select a form or leave through the scripted selection dialog, which
 * bdieuluat opens, and then look at the workspace on disk. Leaving a form family keeps the current
 * period, while the full exit empties it, so that the next selection offers its choosers again.
 * Form 07 has its data file rebuilt on the way out, whereas that of 01B stays as it is.
 */
#include "shell/leaving.h"

#include <gtest/gtest.h>

#include <fstream>

#include "platform/ui/scripted_ui.h"
#include "session/demo_workspace_fixture.h"
#include "session/khoi_tao_bien.h"
#include "shell/batdau_model.h"
#include "shell/selection.h"
#include "tables/data_file.h"
#include "tables/forms.h"

namespace th::shell {
namespace {

namespace fsys = std::filesystem;

// Selects period 6 of 2009 and form in the dialog.
void select(session::Context& ctx, ui::ScriptedUi& ui, const std::string& form) {
  // Finds the form by name in the dialog's list, so the position of the form does not matter here.
  // A name that is not in the list would leave the form unchosen and still press continue.
  ui.expect_dialog("batdau", [form](ui::DialogModel& m) {
    auto& d = dynamic_cast<BatdauModel&>(m);
    for (std::size_t i = 0; i < d.forms().size(); ++i)
      if (d.forms()[i] == form) d.choose_form(i);
    d.press_continue();
  });
  bdieuluat(ctx, ui);
}

// A data file of form 07 made by the entry command from A.dbf, with figures in c1..c34.
void make_07_file_from_a(const session::Context& ctx, const files::LogicalPath& file, int records) {
  // ASSERT_TRUE returns from the function it stands in, so the helper must be void; a failure ends
  // the helper and not the test that called it.
  ASSERT_TRUE(
      tables::create_from_template(ctx.fs, ctx.paths.template_of(tables::form("01A")), file));
  auto t = tables::open_table_or_throw(ctx.fs, file);
  // Records are counted from 1, so the first one appended is number 1.
  for (int r = 1; r <= records; ++r) {
    t.append_blank();
    t.set_text(r, t.field("dv"), "05");
    t.set_text(r, t.field("dl"), std::to_string(90 + r));
    // Each figure is unique within the file, as c stays below 100: record 2 has 219 in c19. A
    // figure moved to another column or record would therefore be noticed.
    for (int c = 1; c <= 34; ++c) t.set_number(r, t.field("c" + std::to_string(c)), r * 100 + c);
  }
}

TEST(Leaving, FormFamilyExitErasesScratchAndDerivedTablesAndKeepsTheUnitList) {
  testing::DemoWorkspace ws;
  auto ctx = ws.context();
  ui::ScriptedUi ui;
  select(ctx, ui, "01A");
  session::khoi_tao_bien(ctx, session::k::chuyen, "01A");
  // Planted with dummy content, so that their absence afterwards shows they were erased and had
  // not simply never existed.
  for (const char* f : {"B01A_09/Data/Cot.dbf", "B01A_09/Data/BGXOA.DBF", "K362_09/data/cs5.idx"})
    std::ofstream(ws.root() / f) << "x";
  // Leaving the family opens the selection once more. The period is already stored, so its
  // choosers must be hidden.
  ui.expect_dialog("batdau", [](ui::DialogModel& m) {
    auto& d = dynamic_cast<BatdauModel&>(m);
    EXPECT_FALSE(d.choosers_shown());
    d.press_exit();
  });
  thoat_mainsobieu(ctx, ui);
  for (const char* f : {"B01A_09/Data/Cot.dbf", "B01A_09/Data/BGXOA.DBF", "K362_09/data/cs5.idx",
                        "K362_09/data/DL.dbf", "K362_09/data/Nhom.dbf"})
    EXPECT_FALSE(fsys::exists(ws.root() / f)) << f;
  EXPECT_TRUE(fsys::exists(ws.root() / "K362_09/data/MotDV.dbf"));
  // The stored period survives this exit, unlike the full exit below, which leaves no record.
  EXPECT_EQ(ws.open(ctx.paths.tepdottknay).record_count(), 1u);
  EXPECT_EQ(ui.menu_bar().name, "main") << "the selection's exit runs the start-up";
}

// The file begins with the 34 figures of A.dbf and must end with the 19 of its own form, the
// records and the figures that remain unchanged.
TEST(Leaving, SelectionExitWithForm07RebuildsItsDataFileWithTheFormsTemplate) {
  testing::DemoWorkspace ws;
  ws.set_period("6", "2009");
  auto ctx = ws.context();
  // The name is made of the form and the period: 07, then 0609 for month 6 of 2009.
  const files::LogicalPath file{"C:\\huyen\\B07_09\\Data\\H070609.F05"};
  make_07_file_from_a(ctx, file, 3);
  ui::ScriptedUi ui;
  ui.expect_dialog("batdau", [](ui::DialogModel& m) {
    auto& d = dynamic_cast<BatdauModel&>(m);
    d.choose_form(4);  // "07"
    d.press_exit();
  });
  bdieuluat(ctx, ui);
  EXPECT_TRUE(ui.stops().empty());
  auto t = ws.open(file);
  std::vector<std::string> names;
  for (const auto& f : t.fields()) names.push_back(f.name);
  // c19 stands at index 20 of 22, so a single field follows it, and c20 must be gone.
  ASSERT_EQ(names.size(), 22u);
  EXPECT_EQ(names[20], "c19");
  EXPECT_EQ(t.field_index("c20"), -1);
  // The rebuild must carry over all three records; the loop then checks that c1 to c19 kept their
  // values, such as 301 to 319 in record 3.
  ASSERT_EQ(t.record_count(), 3u);
  for (std::uint32_t r = 1; r <= 3; ++r) {
    EXPECT_EQ(text::trim(t.text(r, t.field("dl"))), std::to_string(90 + r));
    for (int c = 1; c <= 19; ++c)
      EXPECT_EQ(t.number(r, t.field("c" + std::to_string(c))), r * 100 + c);
  }
  EXPECT_FALSE(fsys::exists(ws.root() / "K362_09/XLS/DuLieu.dbf"));
}

TEST(Leaving, SelectionExitWithForm01BLeavesItsDataFileAlone) {
  testing::DemoWorkspace ws;
  ws.set_period("6", "2009");
  auto ctx = ws.context();
  const auto file = ws.root() / "B01B_09/Data/H01B0609.F05";
  const auto before = fsys::file_size(file);
  // The size alone would miss a rewrite with the same content; the time of writing shows that too.
  const auto stamp = fsys::last_write_time(file);
  ui::ScriptedUi ui;
  ui.expect_dialog("batdau", [](ui::DialogModel& m) {
    auto& d = dynamic_cast<BatdauModel&>(m);
    d.choose_form(2);  // "01B"
    d.press_exit();
  });
  bdieuluat(ctx, ui);
  EXPECT_EQ(fsys::file_size(file), before);
  EXPECT_EQ(fsys::last_write_time(file), stamp);
}

// Selects a form first, so that there is a current period and a menu for the exit to clear.
TEST(Leaving, FullExitEmptiesTheCurrentPeriodErasesTheUnitListAndEnds) {
  testing::DemoWorkspace ws;
  auto ctx = ws.context();
  ui::ScriptedUi ui;
  select(ctx, ui, "01A");
  thoat(ctx, ui);
  EXPECT_TRUE(ui.quit_requested());
  EXPECT_EQ(ws.open(ctx.paths.tepdottknay).record_count(), 0u);
  for (const char* f : {"DL.dbf", "Nhom.dbf", "MotDV.dbf"})
    EXPECT_FALSE(fsys::exists(ws.root() / "K362_09/data" / f)) << f;
  EXPECT_TRUE(ui.menu_bar().pads.empty());
  EXPECT_EQ(ui.background().filename(), "nen_trang.bmp");

  // After a new start the selection offers the choosers again.
  bool shown = false;
  // Uses the same context and UI as the exit before it, so what was cleared there decides what is
  // shown. The flag starts as false, so a dialog that never opens fails the test as well.
  ui.expect_dialog("batdau", [&](ui::DialogModel& m) {
    auto& d = dynamic_cast<BatdauModel&>(m);
    shown = d.choosers_shown();
    d.press_exit();
  });
  bdieuluat(ctx, ui);
  EXPECT_TRUE(shown);
}

// A file that cannot be opened as a table must be named in one stop message and left in place.
TEST(Leaving, DamagedDataFileOf07IsReportedAndKept) {
  testing::DemoWorkspace ws;
  ws.set_period("6", "2009");
  auto ctx = ws.context();
  const auto host = ws.root() / "B07_09/Data/H070609.F05";
  std::ofstream(host) << "not a table";
  session::khoi_tao_bien(ctx, session::k::chuyen, "07");
  ctx.sobieu = "07";
  ui::ScriptedUi ui;
  // Called directly, without the selection dialog, so the form is put into the context by hand
  // above.
  copydl(ctx, ui);
  ASSERT_EQ(ui.stops().size(), 1u);
  EXPECT_NE(ui.stops()[0].find("H070609.F05"), std::string::npos) << ui.stops()[0];
  // 11 is the length of "not a table", so the content was neither emptied nor replaced by a new
  // table.
  EXPECT_EQ(fsys::file_size(host), 11u);
}

}  // namespace
}  // namespace th::shell
