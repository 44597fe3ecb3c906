// The entry commands of the forms: capnhat_dulieu of the article forms and
// capnhat_01c of form 01C, as one table of cases where they do the same.
#include <gtest/gtest.h>

#include "entry/article_entry_model.h"
#include "entry/capnhat_01c.h"
#include "entry/capnhat_dulieu.h"
#include "entry/entry_fixture.h"
#include "platform/ui/scripted_ui.h"
#include "shell/commands.h"
#include "shell/menus.h"
#include "tables/forms.h"

namespace th::entry {
namespace {

using test::choose_code;
using test::EntryWorkspace;

using Command = void (*)(session::Context&, ui::Ui&);

// The entry command of a form, its dialog, and one code the user keys with a
// figure in its last box before leaving.
struct EntryCase {
  // Used to set up the workspace and to look up the form's menu.
  const char* form;
  Command command;
  const char* dialog;
  const char* keyed;
  const char* stored;  // the keyed code as the file holds it
  // Counted from 1, while the records read back count from 0: column 10 of 01C is c[9].
  int column;
  // Written out in full and not built from the form, since 01C appears in it as "1C".
  const char* context_line;
  int figure_fields;  // of the file created: A.dbf for every article form
};

// Tests below pick entries by position: 0 is 01A, 3 is 09 and 4 is 01C. A new case belongs at the
// end, or those indexes must follow.
const EntryCase kCases[] = {
    {"01A", capnhat_dulieu, "frmcapnhat_dulieu", "93", "93", 1,
     "Cập nhật biểu 01A -  Thống kê:  6/09", 34},
    {"01B", capnhat_dulieu, "frmcapnhat_dulieu", "93", "93", 1,
     "Cập nhật biểu 01B -  Thống kê:  6/09", 34},
    {"07", capnhat_dulieu, "frmcapnhat_dulieu", "93", "93", 1,
     "Cập nhật biểu 07 -  Thống kê:  6/09", 34},
    {"09", capnhat_dulieu, "frmcapnhat_dulieu", "93", "93", 1,
     "Cập nhật biểu 09 -  Thống kê:  6/09", 34},
    {"01C", capnhat_01c, "frmcapnhat_01c", "5", "05", 10, "Cập nhật biểu 1C -  Thống kê:  6/09",
     10},
};

// The callback keeps a reference to the case and a bare pointer to the string, so both must
// outlive the command that runs it. The entries of kCases do, and the string is declared in the
// test beside the UI.
std::function<void(ui::DialogModel&)> key_and_leave(const EntryCase& c,
                                                    std::string* context_line = nullptr) {
  return [&c, context_line](ui::DialogModel& m) {
    auto& entry = dynamic_cast<ArticleEntryModel&>(m);
    // Read before anything is keyed, so it is the line as the dialog opens; callers that don't
    // need it pass no pointer.
    if (context_line) *context_line = entry.context_line();
    entry.set_article_text(c.keyed);
    entry.leave_article_box(Key::Enter);
    entry.leave_column(c.column, "8", Key::Tab);
    entry.press_exit();
  };
}

// Starts each form without a data file, so the field count afterwards shows which template was
// used: 34 figures for the article forms, 10 for 01C.
TEST(Capnhat, MissingDataFileIsCreatedFromTheFormsTemplate) {
  for (const EntryCase& c : kCases) {
    EntryWorkspace ws(c.form);
    ws.ctx.ctbao = "    ";
    ASSERT_FALSE(ws.ctx.fs.exists(ws.ctx.tepdulieu)) << c.form;
    ui::ScriptedUi ui;
    std::string context_line;
    ui.expect_dialog(c.dialog, key_and_leave(c, &context_line));
    c.command(ws.ctx, ui);
    EXPECT_EQ(context_line, c.context_line);
    EXPECT_EQ(ws.figure_fields(), c.figure_fields) << c.form;
    const auto records = ws.read_data();
    // ASSERT, since the next checks index the first record.
    ASSERT_EQ(records.size(), 1u) << c.form;
    // The stored code can differ from the keyed one: for 01C "5" is held as "05", with the figure
    // 8 in c[9].
    EXPECT_EQ(records[0].dl, c.stored) << c.form;
    EXPECT_EQ(records[0].c[c.column - 1], 8) << c.form;
    EXPECT_TRUE(ui.messages().empty()) << c.form;
    EXPECT_FALSE(ui.quit_requested()) << c.form;
  }
}

// After the dialog the codes of the whole file are brought into one form:
// unit codes padded, article codes normalised; line numbers are left alone.
TEST(Capnhat, AfterTheDialogTheCodesOfTheWholeFileAreNormalised) {
  // Pairs the records put into the file with those expected after the command. The entry is a
  // reference into kCases, not a copy.
  struct Normalised {
    const EntryCase& entry;
    std::vector<test::StoredCodes> written;
    std::vector<test::StoredCodes> read;  // the record keyed comes last
  };
  // The article case turns "0123" into "123" and "139A" into "139a". The 01C case pads unit "3" to
  // "03" but keeps line "7" as it was, although a newly keyed "5" is stored as "05". Both include
  // a deleted record, which must be tidied as well and stay deleted.
  for (const Normalised& n :
       {Normalised{kCases[0],
                   {{"5", "012"}, {"7", "0123", true}, {"12", "139A"}},
                   {{"05", "12"}, {"07", "123", true}, {"12", "139a"}, {"05", "93"}}},
        Normalised{kCases[4],
                   {{"5", "7"}, {"3", "25a", true}, {"12", "10"}},
                   {{"05", "7"}, {"03", "25a", true}, {"12", "10"}, {"05", "05"}}}}) {
    EntryWorkspace ws(n.entry.form);
    ws.write_data(n.written);
    ui::ScriptedUi ui;
    ui.expect_dialog(n.entry.dialog, key_and_leave(n.entry));
    n.entry.command(ws.ctx, ui);
    const auto records = ws.read_data();
    // ASSERT keeps the loop from reading past the end of the expected list when the file holds
    // more records.
    ASSERT_EQ(records.size(), n.read.size()) << n.entry.form;
    for (std::size_t i = 0; i < records.size(); ++i) {
      EXPECT_EQ(records[i].dv, n.read[i].dv) << n.entry.form << " " << i;
      EXPECT_EQ(records[i].dl, n.read[i].dl) << n.entry.form << " " << i;
      EXPECT_EQ(records[i].deleted, n.read[i].deleted) << n.entry.form << " " << i;
    }
  }
}

TEST(Capnhat, IsTheEnabledFirstItemOfItsFormsMenu) {
  // One form for each menu tried. Naming std::pair in the first element fixes the type of the
  // list, so the others can be plain braces.
  for (const auto& [c, command] : {std::pair{&kCases[0], "capnhat_dulieu"},
                                   {&kCases[3], "capnhat_dulieu"},
                                   {&kCases[4], "capnhat_01c"}}) {
    EXPECT_TRUE(shell::has_command(command));
    EntryWorkspace ws(c->form);
    ui::ScriptedUi ui;
    // The menu's name comes from the table of forms, so the test also ties the form to the menu
    // that holds its command.
    shell::show_menu(ws.ctx, ui, tables::form(c->form).menu);
    // Queued before the trigger, because the command opens its dialog before trigger() returns.
    ui.expect_dialog(c->dialog, key_and_leave(*c));
    ui.trigger(command);
    EXPECT_EQ(ws.read_data().size(), 1u) << c->form;
    EXPECT_EQ(ui.pending_steps(), 0u) << c->form;
  }
}

TEST(CapnhatDulieu, ExitAtOnceLeavesOneRecordWithTheChosenArticle) {
  EntryWorkspace ws;
  ui::ScriptedUi ui;
  ui.expect_dialog("frmcapnhat_dulieu",
                   [](ui::DialogModel& m) { dynamic_cast<ArticleEntryModel&>(m).press_exit(); });
  // No article was keyed, so leaving asks for one here; the record then holds "139a" with all 34
  // figures zero.
  ui.expect_dialog("tracuu", choose_code("139a"));
  capnhat_dulieu(ws.ctx, ui);
  const auto records = ws.read_data();
  ASSERT_EQ(records.size(), 1u);
  EXPECT_EQ(records[0].dv, "05");
  EXPECT_EQ(records[0].dl, "139a");
  EXPECT_EQ(records[0].c, std::vector<double>(34, 0));
}

// The template is needed even when there is a data file and nothing has to be created from it.
TEST(Capnhat01C, MissingTemplateEndsTheProgramEvenWithADataFile) {
  EntryWorkspace ws(kCases[4].form);
  ws.write_data({{"05", "10"}});
  std::filesystem::remove(ws.host(ws.ctx.paths.template_of(tables::form("01C"))));
  // Resolved before the command runs, because the command releases the context's variables and the
  // path could not be taken from them afterwards.
  const auto data_file = ws.host(ws.ctx.tepdulieu);
  ui::ScriptedUi ui;  // no dialog may open
  capnhat_01c(ws.ctx, ui);
  EXPECT_EQ(ui.stops(),
            (std::vector<std::string>{"Không có tệp: C:\\huyen\\K362_09\\SysData\\C.dbf!"}));
  EXPECT_TRUE(ui.quit_requested());
  EXPECT_EQ(ws.ctx.sobieu, "    ");  // every variable released
  // The record written at the start is still there: stopping did not touch the data file.
  EXPECT_EQ(dbf::Table::open(data_file, dbf::Mode::ReadOnly)->record_count(), 1u);
}

}  // namespace
}  // namespace th::entry
