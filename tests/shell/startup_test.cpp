/*
 * Checks what the start of the program does with a workspace: it makes the folders and the working
 * period table, fills the session context and shows the system menu. Each test prepares or damages
 * a temporary workspace, runs start_program or one of the start-up blocks, and reads the stops,
 * the quit request and the menu. The workspace must be changed before the start, since the start
 * is what examines it. A missing required table ends the program, whereas a missing help file is
 * reported and the start goes on.
 */
#include "shell/startup.h"

#include <gtest/gtest.h>

#include "platform/ui/scripted_ui.h"
#include "session/demo_workspace_fixture.h"

namespace th::shell {
namespace {

namespace fsys = std::filesystem;

TEST(Startup, FirstStartCreatesTheTreeCopiesThePeriodTableAndShowsTheSystemMenu) {
  testing::DemoWorkspace ws;
  // Both trees are removed so that finding them later proves that the start made them, along with
  // the period table in K362_09/data.
  fsys::remove_all(ws.root() / "K362_09" / "data");
  fsys::remove_all(ws.root() / "B07_09");
  auto ctx = ws.context();
  ui::ScriptedUi ui;
  start_program(ctx, ui);
  EXPECT_TRUE(ui.messages().empty());
  EXPECT_EQ(ui.menu_bar().name, "main");
  EXPECT_FALSE(ui.quit_requested());
  for (const char* dir :
       {"K362_09/data", "K362_09/XLS", "B07_09/Data", "B07_09/XLS", "B4_2009/Data"})
    EXPECT_TRUE(fsys::is_directory(ws.root() / dir)) << dir;
  EXPECT_TRUE(fsys::exists(ws.host(ctx.paths.tepkythongke)));
  ASSERT_TRUE(ctx.help_file);
  EXPECT_EQ(ctx.help_file->filename(), "help.hlp");
  EXPECT_EQ(ctx.tenvientruong, "Nguyễn Văn An");
  EXPECT_EQ(ctx.pdata, ctx.paths.pdata_program);
  EXPECT_FALSE(ctx.dtk1) << "no period stored";
}

TEST(Startup, AnEditedWorkingPeriodTableSurvivesTheStart) {
  testing::DemoWorkspace ws;
  auto ctx = ws.context();
  ui::ScriptedUi ui;
  start_program(ctx, ui);
  {
    // The inner block ends the use of the table before the second start, which must find the
    // working copy present and leave it as it is instead of copying the template over it.
    auto t = tables::open_table_or_throw(ctx.fs, ctx.paths.tepkythongke);
    t.set_text(1, t.field("Den_Ngay"), "27");
  }
  start_program(ctx, ui);
  // Field 3 is Den_Ngay, the field edited above; the first two characters leave out any padding.
  EXPECT_EQ(ws.open(ctx.paths.tepkythongke).text(1, 3).substr(0, 2), "27");
}

TEST(Startup, StoredPeriodGivesTheLongPeriodText) {
  testing::DemoWorkspace ws;
  // The period is stored before the start, as dtk1 is filled from it; with no period stored it
  // stays empty, as the first test shows.
  ws.set_period("6", "2009");
  auto ctx = ws.context();
  ui::ScriptedUi ui;
  start_program(ctx, ui);
  ASSERT_TRUE(ctx.dtk1);
  EXPECT_EQ(*ctx.dtk1, "6 tháng / năm 2009");
}

struct MissingCase {
  const char* name;
  std::vector<const char*> remove;  // relative to the root
  const char* message;
};

class StartupMissing : public ::testing::TestWithParam<MissingCase> {};

TEST_P(StartupMissing, StopsAtTheFirstMissingTableWithItsMessage) {
  testing::DemoWorkspace ws;
  for (const char* f : GetParam().remove) fsys::remove(ws.root() / f);
  auto ctx = ws.context();
  ui::ScriptedUi ui;
  start_program(ctx, ui);
  // The whole list of stops is compared, so a second message would fail the test. With QT1A and
  // QT1B both gone, the one stop names QT1A.
  EXPECT_EQ(ui.stops(), std::vector<std::string>{GetParam().message});
  EXPECT_TRUE(ui.quit_requested());
  EXPECT_TRUE(ui.menu_bar().pads.empty());
}

// Each row becomes a test of its own, named by its name field. GoogleTest needs these names to be
// unique and made of letters, digits or underscores.
INSTANTIATE_TEST_SUITE_P(
    Rows, StartupMissing,
    ::testing::Values(MissingCase{"TemplateA",
                                  {"K362_09/SysData/A.dbf"},
                                  "Không có tệp: C:\\huyen\\K362_09\\SysData\\A.dbf!"},
                      MissingCase{"OnlyTheFirstOfTwo",
                                  {"K362_09/SysData/QT1A.dbf", "K362_09/SysData/QT1B.dbf"},
                                  "Thiếu file trong C:\\huyen\\K362_09\\SysData: QT1A.dbf"},
                      MissingCase{"Rules09",
                                  {"K362_09/SysData/QT09.dbf"},
                                  "Thiếu file trong C:\\huyen\\K362_09\\SysData: QT09.dbf"},
                      MissingCase{"PeriodTable",
                                  {"K362_09/SysData/KyThongKe.dbf"},
                                  "Không có tệp: C:\\huyen\\K362_09\\SysData\\KyThongKe.dbf!"},
                      MissingCase{"OfficeRecord",
                                  {"chung_09/User.dbf"},
                                  "Không có tệp: C:\\huyen\\chung_09\\User.dbf!"},
                      MissingCase{"CurrentPeriod",
                                  {"K362_09/SysData/DotTKnay.dbf"},
                                  "Thiếu file trong C:\\huyen\\K362_09\\SysData: DotTKnay.dbf"}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(Startup, RulesOf4AAreNotRequiredAtProgramStart) {
  testing::DemoWorkspace ws;
  fsys::remove(ws.root() / "K362_09/SysData/QT4A.dbf");
  auto ctx = ws.context();
  ui::ScriptedUi ui;
  start_program(ctx, ui);
  EXPECT_TRUE(ui.stops().empty());
  EXPECT_EQ(ui.menu_bar().name, "main");
}

TEST(Startup, MissingHelpFileIsReportedAndTheMenuShown) {
  testing::DemoWorkspace ws;
  fsys::remove(ws.root() / "K362_09/Help/help.hlp");
  auto ctx = ws.context();
  ui::ScriptedUi ui;
  start_program(ctx, ui);
  // The missing help file gives a message but no end: the menu is shown, and ctx.help_file stays
  // empty for later commands to see.
  ASSERT_EQ(ui.stops(), std::vector<std::string>{"Không thấy file hướng dẫn"});
  for (const auto& e : ui.events())
    if (e.kind == "stop") {
      EXPECT_EQ(e.title, "Thông báo");
    }
  EXPECT_EQ(ui.menu_bar().name, "main");
  EXPECT_FALSE(ctx.help_file);
}

TEST(Startup, DamagedOfficeRecordIsNamedAndEndsTheProgram) {
  testing::DemoWorkspace ws;
  // Fifty bytes keep the 32-byte dBASE header and cut the first field descriptor short, so the
  // file exists but cannot be read as a table. This is a different case from the missing User.dbf
  // above.
  fsys::resize_file(ws.root() / "chung_09/User.dbf", 50);
  auto ctx = ws.context();
  ui::ScriptedUi ui;
  start_program(ctx, ui);
  ASSERT_EQ(ui.stops().size(), 1u);
  EXPECT_NE(ui.stops()[0].find("User.dbf"), std::string::npos) << ui.stops()[0];
  EXPECT_TRUE(ui.quit_requested());
}

// The office code goes into the name of every data file: only one to three
// letters or digits may, whatever width a User.dbf from elsewhere gives madv.
TEST(Startup, AnOfficeCodeThatIsNoShortCodeEndsEitherStartWithUserDbfNamed) {
  struct Case {
    std::string madv;
    bool good;
  };
  // Blanks around the code are dropped, so " 7 " passes as "7", but the blank inside "0 5" counts
  // as a character and fails. "1234" has one character too many, and the empty code has none.
  const std::vector<Case> cases{{"05\\..\\..\\..\\B01B_09\\Data", false},
                                {"../05", false},
                                {"0 5", false},
                                {"1234", false},
                                {"", false},
                                {"05", true},
                                {" 7 ", true},
                                {"ab1", true}};
  for (const auto& c : cases) {
    // Both blocks have to refuse the same codes, since each can be the one that reads the office
    // record.
    for (const auto block : {StartupBlock::Program, StartupBlock::Selection}) {
      testing::DemoWorkspace ws;
      {
        // The field is made 40 wide so that the longest case is stored whole; in a narrower field
        // it could be cut down to its harmless beginning "05". Closing the table finishes the file
        // before the block opens it.
        auto user = dbf::Table::create(ws.root() / "chung_09" / "User.dbf",
                                       {{"madv", 'C', 40, 0}, {"tendv", 'C', 50, 0}});
        ASSERT_TRUE(user.ok()) << user.error();
        user->set_text(user->append_blank(), 0, c.madv);
        user->close();
      }
      auto ctx = ws.context();
      ui::ScriptedUi ui;
      // A good code gives true and no quit request, a bad one false and a quit request, so the two
      // results must be opposites.
      const bool ran = run_startup_block(ctx, ui, block);
      EXPECT_EQ(ran, c.good) << c.madv;
      EXPECT_EQ(ui.quit_requested(), !c.good) << c.madv;
      if (c.good) {
        EXPECT_TRUE(ui.stops().empty()) << c.madv;
        continue;
      }
      ASSERT_EQ(ui.stops().size(), 1u) << c.madv;
      EXPECT_NE(ui.stops()[0].find("C:\\huyen\\chung_09\\User.dbf"), std::string::npos)
          << ui.stops()[0];
      // The message speaks of the logical path under C:\huyen; the temporary host directory must
      // not show up in it.
      EXPECT_EQ(ui.stops()[0].find(ws.root().string()), std::string::npos) << ui.stops()[0];
    }
  }
}

}  // namespace
}  // namespace th::shell

namespace th::shell {
namespace {
namespace fsys = std::filesystem;

TEST(Startup, ARootThatIsNotThereIsNamedAndNothingIsMade) {
  testing::DemoWorkspace ws;
  const auto missing = ws.root() / "huyen-typo";
  // The context is built by hand, because ws.context() would stand on the existing root. The
  // folders that a start makes belong inside an existing root, so the root itself must still be
  // absent afterwards.
  session::Context ctx{files::Workspace(missing)};
  ui::ScriptedUi ui;
  start_program(ctx, ui);
  EXPECT_EQ(ui.stops(), std::vector<std::string>{"Không có thư mục: " + missing.string() + "!"});
  EXPECT_TRUE(ui.quit_requested());
  EXPECT_FALSE(fsys::exists(missing));
}

}  // namespace
}  // namespace th::shell
