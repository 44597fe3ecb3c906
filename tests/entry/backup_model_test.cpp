/*
 * Checks the copying of a form's data file to a chosen folder, through BackupModel and the set-up
 * done before it. The working variables must be set for the form first, as they name the file to
 * copy. Each press of the run button reports through ScriptedUi, and the dialog stays open
 * afterwards for another folder or another run.
 */
#include "entry/backup_model.h"

#include <gtest/gtest.h>

#include "platform/ui/scripted_ui.h"
#include "session/demo_workspace_fixture.h"
#include "session/khoi_tao_bien.h"

namespace th::entry {
namespace {

namespace fsys = std::filesystem;

// Goes through three states of the folder box: the preset drive, which does not exist here, an
// empty box after a cancelled choice, and a real folder. A failed copy still ends with the closing
// message, but with no folder the run stops after its single complaint.
TEST(BackupModel, TheFolderBoxAndTheMessagesOfEachPress) {
  testing::DemoWorkspace ws;
  ws.set_period("6", "2009");
  auto ctx = ws.context();
  ctx.sobieu = "01A";
  session::khoi_tao_bien(ctx, session::k::chuyen, "01A");
  ui::ScriptedUi ui;
  BackupModel dialog(ctx, ui);
  EXPECT_EQ(dialog.folder(), "A:\\");
  EXPECT_FALSE(dialog.press_run()) << "no drive A: here";
  EXPECT_EQ(ui.stops(), (std::vector<std::string>{
                            "Không copy được tệp H01A0609.F05 vào thư mục A:\\: thư mục không "
                            "tồn tại!",
                            "Kết thúc copy!"}));
  ui.clear_events();

  ui.answer_choose_folder(std::nullopt);
  dialog.change_folder();
  EXPECT_EQ(dialog.folder(), "");
  dialog.press_run();
  EXPECT_EQ(ui.stops(), std::vector<std::string>{"Không có thư mục nhận!"});
  ui.clear_events();

  const auto target = ws.root() / "saoluu";
  fsys::create_directory(target);
  ui.answer_choose_folder(target);
  dialog.change_folder();
  EXPECT_TRUE(dialog.press_run());
  // The second run finds the file already in the folder and must succeed with the same messages.
  EXPECT_TRUE(dialog.press_run());
  EXPECT_EQ(ui.stops(),
            (std::vector<std::string>{"Đã copy tệp: H01A0609.F05 ; ", "Kết thúc copy!",
                                      "Đã copy tệp: H01A0609.F05 ; ", "Kết thúc copy!"}));
  EXPECT_EQ(fsys::file_size(target / "H01A0609.F05"), fsys::file_size(ws.host(ctx.tepdulieu)));
  EXPECT_FALSE(dialog.closed());
}

// The backup sets up the form's working files at the district level, but at
// the province level for a form whose table of forms says so (01C); the file
// it copies is the form's data file either way.
TEST(BackupModel, SetUpTakesTheLevelTheFormIsBackedUpAt) {
  struct Case {
    const char* form;
    const char* cap;
    const char* data_file;
  };
  for (const Case& c : {Case{"01A", session::k::chuyen, "H01A0609.F05"},
                        Case{"09", session::k::chuyen, "H090609.F05"},
                        Case{"01C", session::k::ctinh, "H01C0609.F05"}}) {
    testing::DemoWorkspace ws;
    ws.set_period("6", "2009");
    auto ctx = ws.context();
    ctx.sobieu = c.form;
    set_up_backup(ctx);
    EXPECT_EQ(ctx.cap, c.cap) << c.form;
    EXPECT_EQ(ctx.tepdulieu.filename(), c.data_file) << c.form;
  }
}

}  // namespace
}  // namespace th::entry
