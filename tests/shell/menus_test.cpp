// The menu bars, checked for what must hold of every item in every bar:
// each enabled item runs a landed command, access keys differ, each bar is
// left by its last pad; and the commands that the menu items run.
#include "shell/menus.h"
#include "support/host.h"

#include <gtest/gtest.h>
#include <signal.h>
#ifndef _WIN32
#include <sys/wait.h>
#endif
#include <unistd.h>

#include <algorithm>
#include <functional>
#include <set>

#include "platform/files/file_lock.h"
#include "platform/files/workspace_lock.h"
#include "platform/ui/scripted_ui.h"
#include "session/demo_workspace_fixture.h"
#include "shell/batdau_model.h"
#include "shell/commands.h"
#include "shell/startup.h"
#include "tables/forms.h"

namespace th::shell {
namespace {

// Every bar the program shows: the system menu and each form family's.
std::vector<std::string> bar_names() {
  // Seeding the list with "main" keeps the system menu in it whatever the forms map to. The search
  // below adds each further bar once: 01A and 01B both give main01ab, which is then listed a
  // single time.
  std::vector<std::string> names{"main"};
  for (const auto& form : tables::forms()) {
    const std::string name(menu_of_form(form.code));
    if (std::find(names.begin(), names.end(), name) == names.end()) names.push_back(name);
  }
  return names;
}

// The bar as the user sees it, with the items whose command has not landed disabled.
ui::MenuBar shown_bar(const std::string& name) {
  // No workspace stands behind this context, as the path does not exist, so the bar has to come
  // out right without any table to read. The bar is returned by value and so outlives the local
  // ui.
  session::Context ctx{files::Workspace("/nonexistent")};
  ui::ScriptedUi ui;
  show_menu(ctx, ui, name);
  return ui.menu_bar();
}

// Calls visit on every entry of the list and of its submenus.
void walk(const std::vector<ui::MenuEntry>& entries,
          const std::function<void(const ui::MenuEntry&)>& visit) {
  for (const auto& e : entries) {
    // The parent is visited before its children, and an entry without items ends the recursion.
    // Separators are visited too, so a visitor that wants only real items has to skip them itself.
    visit(e);
    walk(e.items, visit);
  }
}

std::set<std::string> commands_of(const ui::MenuBar& bar) {
  std::set<std::string> out;
  // Submenu heads and separators with an empty command are left out, and a command offered twice
  // counts once. The set is also sorted, which the std::includes check further down depends on.
  walk(bar.pads, [&](const ui::MenuEntry& e) {
    if (!e.command.empty()) out.insert(e.command);
  });
  return out;
}

TEST(Menus, EveryEnabledItemRunsACommandAndEveryOtherIsDisabled) {
  for (const auto& name : bar_names()) {
    const auto bar = shown_bar(name);
    ASSERT_FALSE(bar.pads.empty()) << name;
    // An ASSERT inside this lambda returns from the lambda, not from the test, so the walk goes on
    // with the next entry and one run can report several bad items.
    walk(bar.pads, [&](const ui::MenuEntry& e) {
      if (e.separator) return;
      if (e.items.empty()) {
        ASSERT_FALSE(e.command.empty()) << name << ": " << e.text << " leads nowhere";
        // The comparison works both ways: an enabled item without a registered command fails, and
        // so does a disabled item whose command exists.
        EXPECT_EQ(e.enabled, has_command(e.command)) << name << ": " << e.text;
      } else {
        // A submenu must be enabled exactly when at least one direct child that is not a separator
        // is enabled. Because walk visits nested submenus as well, the rule is checked at every
        // depth.
        const bool any = std::any_of(e.items.begin(), e.items.end(), [](const ui::MenuEntry& i) {
          return !i.separator && i.enabled;
        });
        EXPECT_EQ(e.enabled, any) << name << ": " << e.text << ", a menu with nothing to choose";
      }
    });
  }
}

TEST(Menus, EveryCommandIsOfferedByABar) {
  std::set<std::string> offered;
  // The bars come from menu_bar and not from shown_bar, since being offered is a matter of the
  // item's presence, not of its enabled state. merge leaves commands already collected behind in
  // the temporary set.
  for (const auto& name : bar_names()) offered.merge(commands_of(menu_bar(name)));
  for (const auto& [id, run] : commands()) EXPECT_TRUE(offered.contains(id)) << id;
}

TEST(Menus, AccessKeysDifferWithinEveryMenu) {
  for (const auto& name : bar_names()) {
    const auto bar = menu_bar(name);
    auto check = [&](const std::vector<ui::MenuEntry>& entries, const std::string& where) {
      std::set<std::string> keys;
      for (const auto& e : entries) {
        if (e.separator) continue;
        // The access key is the last digit of the leading number: "4.1. " gives "1".
        const auto end = e.text.find(". ");
        ASSERT_NE(end, std::string::npos) << where << ": " << e.text << " has no number";
        const auto number = e.text.substr(0, end);
        // For a top-level pad such as "0. " the number is "0" and rfind gives npos; adding 1 wraps
        // to 0, so the whole number is the key. insert reports false in second when the key was
        // already taken.
        EXPECT_TRUE(keys.insert(number.substr(number.rfind('.') + 1)).second)
            << where << ": " << e.text << " repeats an access key";
      }
    };
    // The pads form one list and each submenu another, each with a fresh key set, so the same
    // digit may come back in a different menu.
    check(bar.pads, name);
    walk(bar.pads, [&](const ui::MenuEntry& e) {
      if (!e.items.empty()) check(e.items, name + " / " + e.text);
    });
  }
}

TEST(Menus, AFamilyIsLeftByItsLastPadAndTheSystemMenuEndsTheProgram) {
  for (const auto& name : bar_names()) {
    const auto bar = menu_bar(name);
    // The same command closes a form family's bar and opens the system menu's: leaving a family
    // leads to the selection, while the last pad of "main" is the one that ends the program.
    EXPECT_EQ(bar.pads.back().command, name == "main" ? "thoat" : "thoat_mainsobieu") << name;
    EXPECT_TRUE(bar.pads.back().text.starts_with("0. ")) << name;
  }
  EXPECT_EQ(menu_bar("main").pads.front().command, "thoat_mainsobieu")
      << "the selection of period and form";
}

TEST(Menus, The07And09FamilyOffersPartOfThe01ABFamily) {
  const auto narrow = commands_of(menu_bar("main07_09")), wide = commands_of(menu_bar("main01ab"));
  // std::includes needs both ranges sorted, which iterating a std::set gives. Together with the
  // size check below it shows a proper subset, not two equal bars.
  EXPECT_TRUE(std::includes(wide.begin(), wide.end(), narrow.begin(), narrow.end()));
  EXPECT_LT(narrow.size(), wide.size()) << "the relation and inter-agency items are 01A-01B's";
}

TEST(Menus, FormNumberChoosesTheBar) {
  EXPECT_EQ(menu_of_form("*"), "main");
  EXPECT_EQ(menu_of_form("01A"), "main01ab");
  EXPECT_EQ(menu_of_form("01B"), "main01ab");
  EXPECT_EQ(menu_of_form("01C"), "main01c");
  EXPECT_EQ(menu_of_form("07"), "main07_09");
  EXPECT_EQ(menu_of_form("10"), "main07_09");
}

TEST(Commands, HelpShowsTheRegisteredFileAndSetsTheSystemForm) {
  testing::DemoWorkspace ws;
  auto ctx = ws.context();
  ui::ScriptedUi ui;
  // The start has to come first, as it is what finds the help file and fills ctx.help_file.
  start_program(ctx, ui);
  ui.trigger("huongdan");
  EXPECT_EQ(ctx.sobieu, "*");
  EXPECT_EQ(ui.count("help"), 1u);
}

TEST(Commands, CalculatorMissingGivesTheMessage) {
  const char* old = std::getenv("PATH");
  // The value is copied before PATH changes, because the pointer from getenv may no longer be
  // valid afterwards. PATH belongs to the whole process, so it is put back before the result is
  // checked.
  const std::string saved = old ? old : "";
  th::test::set_environment("PATH", "/nonexistent");
  testing::DemoWorkspace ws;
  auto ctx = ws.context();
  ui::ScriptedUi ui;
  dispatch(ctx, ui, "maytinh");
  th::test::set_environment("PATH", saved);
  EXPECT_EQ(ui.stops(), std::vector<std::string>{"Thiếu công cụ máy tính số học của Windows! "});
}

TEST(Commands, AFaultInACommandIsAStopBoxNamingTheItem) {
  testing::DemoWorkspace ws;
  auto ctx = ws.context();
  ui::ScriptedUi ui;
  start_program(ctx, ui);
  // The file is cut after start_program has read it, so the start succeeds and the fault first
  // shows in the triggered command. Forty bytes hold the 32-byte dBASE header but break off inside
  // the first field descriptor.
  std::filesystem::resize_file(ws.root() / "chung_09/User.dbf", 40);
  ui.expect_dialog("batdau", [](ui::DialogModel& m) {
    auto& d = dynamic_cast<BatdauModel&>(m);
    d.choose_form(1);
    d.press_continue();
  });
  ui.trigger("thoat_mainsobieu");
  ASSERT_EQ(ui.stops().size(), 1u);
  EXPECT_NE(ui.stops()[0].find("1. Chọn: Đơt TK - Mẫu biểu"), std::string::npos) << ui.stops()[0];
  EXPECT_NE(ui.stops()[0].find("User.dbf"), std::string::npos) << ui.stops()[0];
  // And the program goes on from its system menu.
  EXPECT_EQ(ui.menu_bar().name, "main");
  EXPECT_FALSE(ui.quit_requested());
}

}  // namespace
}  // namespace th::shell

namespace th::shell {
namespace {

TEST(Commands, WhileAnotherProgramWritesACommandIsRefusedAndHelpStillOpens) {
#ifdef _WIN32
  GTEST_SKIP() << "needs POSIX processes, signals, FIFOs or resource limits, which the Windows "
                  "build has not";
#else
  testing::DemoWorkspace ws;
  auto ctx = ws.context();
  ui::ScriptedUi ui;
  start_program(ctx, ui);
  // The pipe is the handshake between the processes: the child writes after its lock attempt, so
  // the parent's read blocks until the outcome is settled and no timed wait is needed.
  int ready[2];
  ASSERT_EQ(::pipe(ready), 0);
  const pid_t other = ::fork();
  if (other == 0) {
    // Another program: a lock of its own on the workspace's lock file.
    auto lock = files::FileLock::try_lock(files::WorkspaceLock::lock_file(ws.root()), true);
    const char byte = lock.held() ? 'y' : 'n';
    (void)!::write(ready[1], &byte, 1);
    // pause returns after a handled signal, hence the loop. The child holds the lock here until it
    // is killed, and it never runs on into the rest of the test or its destructors.
    for (;;) ::pause();
  }
  char byte = 0;
  ASSERT_EQ(::read(ready[0], &byte, 1), 1);
  ASSERT_EQ(byte, 'y');
  ui.trigger("thoat_mainsobieu");  // no selection dialog is expected: none may open
  EXPECT_EQ(ui.stops(), std::vector<std::string>{files::WorkspaceLock::kBusy});
  ui.trigger("huongdan");
  EXPECT_EQ(ui.count("help"), 1u);
  ::kill(other, SIGKILL);
  ::waitpid(other, nullptr, 0);
  // waitpid has returned, so the other process has ended and the system has released its lock. The
  // same trigger must now reach the dialog.
  ui.expect_dialog("batdau",
                   [](ui::DialogModel& m) { dynamic_cast<BatdauModel&>(m).press_exit(); });
  ui.trigger("thoat_mainsobieu");
  // The stops add up over the whole test, so a count of one is the earlier refusal and nothing
  // new.
  EXPECT_EQ(ui.stops().size(), 1u) << "refused once the other program was gone";
  ::close(ready[0]);
  ::close(ready[1]);
#endif
}

}  // namespace
}  // namespace th::shell
