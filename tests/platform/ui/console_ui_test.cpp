/*
 * Checks the user interface of a command run without a window, where messages become lines on the
 * stream given to the constructor. Calls that would need a person's answer throw, except printing,
 * which returns false. Titles, backgrounds, the menu bar and the wish to quit are merely stored,
 * to be read back later. Comparing the whole stream in each test also proves that nothing else was
 * written.
 */
#include "platform/ui/console_ui.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <sstream>

namespace th::ui {
namespace {

using ::testing::HasSubstr;

class NamedModel : public DialogModel {
 public:
  std::string dialog_name() const override { return "kt_sua_34cot"; }
};

TEST(ConsoleUi, MessagesGoOnePerLineAsTheirExactText) {
  std::ostringstream err;
  ConsoleUi ui(err);
  ui.wait_message("Đang kiểm tra...", 1);
  ui.stop_box("Thiếu file trong C:\\huyen\\K362_09\\SysData: QT1A.dbf", "Thông báo");
  ui.beep();
  ui.message_box("Đã sửa  xong");
  // The time-out, the box title and the beep leave no trace, and the double blank inside the last
  // text is kept.
  EXPECT_EQ(err.str(),
            "Đang kiểm tra...\n"
            "Thiếu file trong C:\\huyen\\K362_09\\SysData: QT1A.dbf\n"
            "Đã sửa  xong\n");
}

// Stop boxes are the errors of a command, counted by the Ui that showed
// them; a notice box prints the same but is none.
TEST(ConsoleUi, StopBoxesCountAsErrorsNoticeBoxesDoNot) {
  std::ostringstream err;
  // Both objects write to the same stream, so a count held per stream instead of per object would
  // show up in other.
  ConsoleUi ui(err), other(err);
  ui.notice_box("Chúc mừng bạn: dữ liệu không có lỗi!");
  ui.wait_message("Tệp dữ liệu rỗng!", 2);
  EXPECT_EQ(ui.stop_boxes_shown(), 0);
  ui.stop_box("Không có tệp C:\\huyen\\DL.dbf!");
  ui.stop_box("Không có tệp C:\\huyen\\MotDV.dbf!");
  EXPECT_EQ(ui.stop_boxes_shown(), 2);
  EXPECT_EQ(other.stop_boxes_shown(), 0);
  EXPECT_EQ(err.str(),
            "Chúc mừng bạn: dữ liệu không có lỗi!\nTệp dữ liệu rỗng!\n"
            "Không có tệp C:\\huyen\\DL.dbf!\nKhông có tệp C:\\huyen\\MotDV.dbf!\n");
}

TEST(ConsoleUi, WhatNeedsAPersonEndsTheCommand) {
  std::ostringstream err;
  ConsoleUi ui(err);
  NamedModel model;
  try {
    ui.run_dialog(model);
    FAIL() << "no exception";
  } catch (const std::runtime_error& e) {
    // The exception carries the model's dialog_name(), which tells the user of a command which
    // dialog it ran into.
    EXPECT_THAT(e.what(), HasSubstr("kt_sua_34cot"));
  }
  EXPECT_THROW(ui.open_file("Chọn tệp"), std::runtime_error);
  EXPECT_THROW(ui.choose_folder("Chọn thư mục", "A:\\"), std::runtime_error);
  EXPECT_THROW(ui.preview_report({}), std::runtime_error);
  // Printing reports failure by its result, so a caller must check it instead of relying on an
  // exception.
  EXPECT_FALSE(ui.print_report({}));
  EXPECT_EQ(err.str(), "");
}

TEST(ConsoleUi, WindowStateIsKeptSilently) {
  std::ostringstream err;
  ConsoleUi ui(err);
  ui.set_title("Tổng hợp thống kê");
  ui.set_background_text("6 tháng / năm 2009");
  ui.set_background("nen_xanh.bmp");
  ui.set_menu_bar({"main01ab", {}}, [](const std::string&) {});
  // Quitting sets a flag and returns; the state is still readable afterwards.
  ui.quit();
  EXPECT_EQ(ui.title(), "Tổng hợp thống kê");
  EXPECT_EQ(ui.background_text(), "6 tháng / năm 2009");
  EXPECT_EQ(ui.background(), "nen_xanh.bmp");
  EXPECT_EQ(ui.menu_bar_name(), "main01ab");
  EXPECT_TRUE(ui.quit_requested());
  EXPECT_EQ(err.str(), "");
}

}  // namespace
}  // namespace th::ui
