#include "shell/menus.h"

#include <gtest/gtest.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include "demo/demo_workspace_fixture.h"
#include "platform/files/file_lock.h"
#include "platform/files/workspace_lock.h"
#include "platform/ui/scripted_ui.h"
#include "shell/batdau_model.h"
#include "shell/commands.h"
#include "shell/startup.h"

namespace th::shell {
namespace {

std::vector<std::string> texts(const std::vector<ui::MenuEntry>& entries) {
  std::vector<std::string> out;
  for (const auto& e : entries) out.push_back(e.separator ? "—" : e.text);
  return out;
}

const ui::MenuEntry& pad(const ui::MenuBar& bar, std::size_t i) {
  return bar.pads.at(i);
}

TEST(Menus, SystemMenu) {
  const auto bar = menu_bar("main");
  EXPECT_EQ(texts(bar.pads),
            (std::vector<std::string>{"1. Chọn: Đơt TK - Mẫu biểu", "2. Hệ thống",
                                      "3. Hướng dẫn (Help)", "4. Máy tính số", "0. Kết thúc"}));
  EXPECT_EQ(texts(pad(bar, 1).items),
            (std::vector<std::string>{"1. Cập nhật kỳ hạn thống kê", "—", "2. In mẫu biểu"}));
  EXPECT_EQ(texts(pad(bar, 1).items[2].items),
            (std::vector<std::string>{"1. Biểu 01A", "2. Biểu 01B", "3. Biểu 01C", "4. Biểu 07",
                                      "5. Biểu 09"}));
  EXPECT_EQ(pad(bar, 0).command, "thoat_mainsobieu");
  EXPECT_EQ(pad(bar, 4).command, "thoat");
}

TEST(Menus, FamilyMenu01AB) {
  const auto bar = menu_bar("main01ab");
  EXPECT_EQ(texts(bar.pads),
            (std::vector<std::string>{"1. Cập nhật dữ liệu", "2. In kết quả tổng hợp",
                                      "3. Công thức kiểm tra biểu", "0. Thoát"}));
  EXPECT_EQ(texts(pad(bar, 0).items),
            (std::vector<std::string>{"1. Cập nhật dữ liệu", "2. Kiểm tra, Hiệu chỉnh",
                                      "3. Bổ sung từ tệp khác", "4. Sao lưu dữ liệu"}));
  EXPECT_EQ(texts(pad(bar, 0).items[1].items),
            (std::vector<std::string>{"1. Kiểm tra, Hiệu chỉnh bản ghi có lỗi",
                                      "2. Hiệu chỉnh bản ghi lặp", "3. Hiệu chỉnh mọi bản ghi", "—",
                                      "4. Kiểm tra quan hệ 01A - 01B, hiệu chỉnh từng bản ghi"}));
  EXPECT_EQ(texts(pad(bar, 1).items),
            (std::vector<std::string>{
                "1. In tổng hợp theo điều luật", "2. In tổng hợp theo chương điều luật",
                "3. In tổng hợp theo nhóm điều luật", "—", "4. In báo cáo liên ngành"}));
  EXPECT_EQ(texts(pad(bar, 1).items[4].items),
            (std::vector<std::string>{"4.1. Phần IA: Liên ngành Korvanta-CQĐT",
                                      "4.2. Phần IIIA: Liên ngành CQĐT-Korvanta-TA"}));
  EXPECT_EQ(
      texts(pad(bar, 2).items),
      (std::vector<std::string>{"1. Công thức kiểm tra của biểu",
                                "2. Công thức kiểm tra mối quan hệ giữa hai biểu 01A - 01B"}));
}

TEST(Menus, FamilyMenu07_09LacksTheTails) {
  const auto bar = menu_bar("main07_09");
  EXPECT_EQ(texts(pad(bar, 0).items[1].items),
            (std::vector<std::string>{"1. Kiểm tra, Hiệu chỉnh bản ghi có lỗi",
                                      "2. Hiệu chỉnh bản ghi lặp", "3. Hiệu chỉnh mọi bản ghi"}));
  EXPECT_EQ(pad(bar, 1).items.size(), 3u);
  EXPECT_TRUE(pad(bar, 2).items.empty());
  EXPECT_EQ(pad(bar, 2).command, "congthuc_bieu");
}

TEST(Menus, FamilyMenu01C) {
  const auto bar = menu_bar("main01c");
  EXPECT_EQ(texts(bar.pads), (std::vector<std::string>{
                                 "1. Cập nhật dữ liệu", "2. In biểu tổng hợp chung, tạo tệp Excel",
                                 "3. Cập nhật công thức kiểm tra", "0. Thoát"}));
  EXPECT_EQ(
      texts(pad(bar, 0).items),
      (std::vector<std::string>{
          "1. Cập nhật biểu mẫu, xem, sửa", "2. Kiểm tra theo cột, Hiệu chỉnh bản ghi có lỗi",
          "3. Hiệu chỉnh mọi bản ghi", "—", "4. Bổ sung từ tệp khác", "—", "5. Sao lưu dữ liệu"}));
  EXPECT_TRUE(pad(bar, 1).items.empty()) << "Alt+2 runs the general report at once";
}

TEST(Menus, FormNumberChoosesTheBar) {
  EXPECT_EQ(menu_of_form("*"), "main");
  EXPECT_EQ(menu_of_form("01A"), "main01ab");
  EXPECT_EQ(menu_of_form("01B"), "main01ab");
  EXPECT_EQ(menu_of_form("01C"), "main01c");
  EXPECT_EQ(menu_of_form("07"), "main07_09");
  EXPECT_EQ(menu_of_form("10"), "main07_09");
}

TEST(Menus, ItemsWithoutACommandAreShownDisabled) {
  testing::DemoWorkspace ws;
  auto ctx = ws.context();
  ui::ScriptedUi ui;
  show_menu(ctx, ui, "main");
  const auto& bar = ui.menu_bar();
  EXPECT_TRUE(bar.pads[0].enabled);
  EXPECT_TRUE(bar.pads[2].enabled);
  const auto& blank_forms = bar.pads[1].items[2].items;
  for (const auto& item : blank_forms)
    EXPECT_EQ(item.enabled, has_command(item.command)) << item.text;
  EXPECT_THROW(ui.trigger("no_such_command"), ui::ScriptError);

  show_menu(ctx, ui, "main01ab");
  for (const auto& p : ui.menu_bar().pads) {
    bool any = false;
    for (const auto& i : p.items) any = any || (!i.separator && i.enabled);
    if (!p.items.empty()) {
      EXPECT_EQ(p.enabled, any) << p.text << ": a pad with nothing to choose is disabled";
    }
  }
}

TEST(Commands, HelpShowsTheRegisteredFileAndSetsTheSystemForm) {
  testing::DemoWorkspace ws;
  auto ctx = ws.context();
  ui::ScriptedUi ui;
  start_program(ctx, ui);
  ui.trigger("huongdan");
  EXPECT_EQ(ctx.sobieu, "*");
  EXPECT_EQ(ui.count("help"), 1u);
}

TEST(Commands, CalculatorMissingGivesTheMessage) {
  const char* old = std::getenv("PATH");
  const std::string saved = old ? old : "";
  setenv("PATH", "/nonexistent", 1);
  testing::DemoWorkspace ws;
  auto ctx = ws.context();
  ui::ScriptedUi ui;
  dispatch(ctx, ui, "maytinh");
  setenv("PATH", saved.c_str(), 1);
  EXPECT_EQ(ui.stops(), std::vector<std::string>{"Thiếu công cụ máy tính số học của Windows! "});
}

TEST(Commands, AFaultInACommandIsAStopBoxNamingTheItem) {
  testing::DemoWorkspace ws;
  auto ctx = ws.context();
  ui::ScriptedUi ui;
  start_program(ctx, ui);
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
}

}  // namespace
}  // namespace th::shell

namespace th::shell {
namespace {

TEST(Commands, WhileAnotherProgramWritesACommandIsRefusedAndHelpStillOpens) {
  testing::DemoWorkspace ws;
  auto ctx = ws.context();
  ui::ScriptedUi ui;
  start_program(ctx, ui);
  int ready[2];
  ASSERT_EQ(::pipe(ready), 0);
  const pid_t other = ::fork();
  if (other == 0) {
    // Another program: a lock of its own on the workspace's lock file.
    auto lock = files::FileLock::try_lock(files::WorkspaceLock::lock_file(ws.root()), true);
    const char byte = lock.held() ? 'y' : 'n';
    (void)!::write(ready[1], &byte, 1);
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
  ui.expect_dialog("batdau",
                   [](ui::DialogModel& m) { dynamic_cast<BatdauModel&>(m).press_exit(); });
  ui.trigger("thoat_mainsobieu");
  EXPECT_EQ(ui.stops().size(), 1u) << "refused once the other program was gone";
  ::close(ready[0]);
  ::close(ready[1]);
}

}  // namespace
}  // namespace th::shell
