/*
 * Runs the entry command of form 01C from start to finish over a temporary workspace, with
 * scripted steps in place of a user, and judges it by the records left in the data file. Each
 * script is queued before the command starts, because the command opens the dialog itself and
 * returns only after it. The cases cover a data file not yet created, records stored earlier, a
 * missing template and the start from the menu.
 */
#include "entry/capnhat_01c.h"

#include <gtest/gtest.h>

#include "entry/article_entry_model.h"
#include "entry/entry_fixture.h"
#include "platform/ui/scripted_ui.h"
#include "shell/commands.h"
#include "shell/menus.h"
#include "tables/forms.h"

namespace th::entry {
namespace {

using test::EntryWorkspace;

struct Workspace01C : EntryWorkspace {
  Workspace01C() : EntryWorkspace("01C", default_lines()) {}
};

// The user keys line 5 with a figure in "Cột 10" and leaves.
void key_line_5_and_leave(ui::DialogModel& m) {
  auto& entry = dynamic_cast<ArticleEntryModel&>(m);
  entry.set_article_text("5");
  entry.leave_article_box(Key::Enter);
  entry.leave_column(10, "8", Key::Tab);
  entry.press_exit();
}

TEST(Capnhat01C, MissingDataFileIsCreatedFromC) {
  Workspace01C ws;
  // The workspace lays out templates and lists but no data file, so the one read below is the
  // command's own work.
  ASSERT_FALSE(ws.ctx.fs.exists(ws.ctx.tepdulieu));
  ui::ScriptedUi ui;
  std::string context_line;
  ui.expect_dialog("frmcapnhat_01c", [&](ui::DialogModel& m) {
    context_line = dynamic_cast<ArticleEntryModel&>(m).context_line();
    key_line_5_and_leave(m);
  });
  capnhat_01c(ws.ctx, ui);
  EXPECT_EQ(context_line, "Cập nhật biểu 1C -  Thống kê:  6/09");
  EXPECT_EQ(ws.figure_fields(), 10);
  const auto records = ws.read_data();
  ASSERT_EQ(records.size(), 1u);
  EXPECT_EQ(records[0].dl, "05");
  // The vector starts at c1, so index 9 is column 10.
  EXPECT_EQ(records[0].c[9], 8);
  EXPECT_TRUE(ui.messages().empty());
  EXPECT_FALSE(ui.quit_requested());
}

TEST(Capnhat01C, AfterTheDialogUnitCodesArePaddedAndLineNumbersLeftAlone) {
  Workspace01C ws;
  ws.write_data({{"5", "7"}, {"3", "25a", true}, {"12", "10"}});
  ui::ScriptedUi ui;
  ui.expect_dialog("frmcapnhat_01c", key_line_5_and_leave);
  capnhat_01c(ws.ctx, ui);
  const auto records = ws.read_data();
  // Three stored records and the one the dialog appended; read_data also returns records marked
  // deleted.
  ASSERT_EQ(records.size(), 4u);
  EXPECT_EQ(records[0].dv, "05");
  // Unit "5" became "05" while the one-digit line number "7" kept its form.
  EXPECT_EQ(records[0].dl, "7");
  EXPECT_EQ(records[1].dv, "03");
  EXPECT_TRUE(records[1].deleted);
  EXPECT_EQ(records[2].dv, "12");
  EXPECT_EQ(records[3].dl, "05");
}

TEST(Capnhat01C, MissingTemplateEndsTheProgramEvenWithADataFile) {
  Workspace01C ws;
  ws.write_data({{"05", "10"}});
  std::filesystem::remove(ws.host(ws.ctx.paths.template_of(tables::form("01C"))));
  // The host path is taken before the run, since the command releases the variables of the
  // context.
  const auto data_file = ws.host(ws.ctx.tepdulieu);
  ui::ScriptedUi ui;  // no dialog may open
  capnhat_01c(ws.ctx, ui);
  EXPECT_EQ(ui.stops(),
            (std::vector<std::string>{"Không có tệp: C:\\huyen\\K362_09\\SysData\\C.dbf!"}));
  EXPECT_TRUE(ui.quit_requested());
  EXPECT_EQ(ws.ctx.sobieu, "    ");  // every variable released
  EXPECT_EQ(dbf::Table::open(data_file, dbf::Mode::ReadOnly)->record_count(), 1u);
}

TEST(Capnhat01C, IsTheEnabledFirstItemOfThe01CMenu) {
  Workspace01C ws;
  ui::ScriptedUi ui;
  shell::show_menu(ws.ctx, ui, "main01c");
  ui.expect_dialog("frmcapnhat_01c", key_line_5_and_leave);
  ui.trigger("capnhat_01c");
  EXPECT_EQ(ws.read_data().size(), 1u);
  // No step left over proves that the menu item did open the dialog.
  EXPECT_EQ(ui.pending_steps(), 0u);
}

}  // namespace
}  // namespace th::entry
