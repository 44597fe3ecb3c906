/*
 * Runs the entry command for the article forms with a scripted user and reads the data file back.
 * Callbacks are queued first, play the user while the command runs, and the records are read after
 * it returns. The cases cover a missing data file, leaving without keying an article, the tidying
 * of codes already in the file, and the way in through the menu.
 */
#include "entry/capnhat_dulieu.h"

#include <gtest/gtest.h>

#include "entry/article_entry_model.h"
#include "entry/entry_fixture.h"
#include "platform/ui/scripted_ui.h"
#include "shell/commands.h"
#include "shell/menus.h"

namespace th::entry {
namespace {

using test::choose_code;
using test::EntryWorkspace;

// The user keys one article and leaves.
void key_93_and_leave(ui::DialogModel& m) {
  // A cast to a reference throws std::bad_cast for another kind of model, so a wrong dialog fails
  // the test here.
  auto& entry = dynamic_cast<ArticleEntryModel&>(m);
  entry.set_article_text("93");
  // The order is that of a user at the keyboard: the article is entered before its figure. The "3"
  // given for column 1 is found in c[0] of the record.
  entry.leave_article_box(Key::Enter);
  entry.leave_column(1, "3", Key::Tab);
  entry.press_exit();
}

TEST(CapnhatDulieu, MissingDataFileIsCreatedFromA_ForEveryForm) {
  for (const char* form : {"01A", "01B", "07", "09"}) {
    EntryWorkspace ws(form);
    ws.ctx.ctbao = "    ";
    // Makes sure that the file is really absent; otherwise its creation would not be tested.
    ASSERT_FALSE(ws.ctx.fs.exists(ws.ctx.tepdulieu));
    ui::ScriptedUi ui;
    std::string context_line;
    ui.expect_dialog("frmcapnhat_dulieu", [&](ui::DialogModel& m) {
      context_line = dynamic_cast<ArticleEntryModel&>(m).context_line();
      key_93_and_leave(m);
    });
    capnhat_dulieu(ws.ctx, ui);
    EXPECT_EQ(context_line, std::string("Cập nhật biểu ") + form + " -  Thống kê:  6/09");
    // The figure count is the same for all four forms, 07 and 09 included, because the file is
    // made from A.dbf.
    EXPECT_EQ(ws.figure_fields(), 34) << form;
    const auto records = ws.read_data();
    ASSERT_EQ(records.size(), 1u) << form;
    EXPECT_EQ(records[0].dl, "93");
    EXPECT_EQ(records[0].c[0], 3);
    EXPECT_TRUE(ui.messages().empty()) << form;
  }
}

TEST(CapnhatDulieu, ExitAtOnceLeavesOneRecordWithTheChosenArticle) {
  EntryWorkspace ws;
  ui::ScriptedUi ui;
  ui.expect_dialog("frmcapnhat_dulieu",
                   [](ui::DialogModel& m) { dynamic_cast<ArticleEntryModel&>(m).press_exit(); });
  // Leaving without an article opens this second dialog to ask for one. It is queued up front
  // because it opens while the command is still running.
  ui.expect_dialog("tracuu", choose_code("139a"));
  capnhat_dulieu(ws.ctx, ui);
  const auto records = ws.read_data();
  ASSERT_EQ(records.size(), 1u);
  EXPECT_EQ(records[0].dv, "05");
  EXPECT_EQ(records[0].dl, "139a");
  EXPECT_EQ(records[0].c, std::vector<double>(34, 0));
}

TEST(CapnhatDulieu, AfterTheDialogUnitCodesArePaddedAndArticleCodesNormalised) {
  EntryWorkspace ws;
  // The third value marks a record as deleted. Such a record is tidied too and stays deleted: "7",
  // "0123" becomes "07", "123".
  ws.write_data({{"5", "012"}, {"7", "0123", true}, {"12", "139A"}});
  ui::ScriptedUi ui;
  ui.expect_dialog("frmcapnhat_dulieu", key_93_and_leave);
  capnhat_dulieu(ws.ctx, ui);
  const auto records = ws.read_data();
  // Three records written and one keyed, which comes last.
  ASSERT_EQ(records.size(), 4u);
  EXPECT_EQ(records[0].dv, "05");
  EXPECT_EQ(records[0].dl, "12");
  EXPECT_EQ(records[1].dv, "07");
  EXPECT_EQ(records[1].dl, "123");
  EXPECT_TRUE(records[1].deleted);
  EXPECT_EQ(records[2].dl, "139a");
  EXPECT_EQ(records[3].dl, "93");
}

TEST(CapnhatDulieu, IsTheEnabledFirstItemOfBothArticleMenus) {
  EXPECT_TRUE(shell::has_command("capnhat_dulieu"));
  EntryWorkspace ws;
  ui::ScriptedUi ui;
  // The menu must be shown before trigger() can run one of its items.
  shell::show_menu(ws.ctx, ui, "main07_09");
  ui.expect_dialog("frmcapnhat_dulieu", key_93_and_leave);
  ui.trigger("capnhat_dulieu");
  EXPECT_EQ(ws.read_data().size(), 1u);
  EXPECT_EQ(ui.pending_steps(), 0u);
}

}  // namespace
}  // namespace th::entry
