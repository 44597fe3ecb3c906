/*
 * Checks the wrapper that runs a menu command: an exception turns into one stop message naming the
 * command, and the program carries on. ScriptError, by which the scripted Ui reports a dialog the
 * test did not foresee, must pass through, or a wrong test would look like a handled fault.
 */
#include "platform/ui/guarded.h"

#include <gtest/gtest.h>

#include <stdexcept>

#include "platform/ui/scripted_ui.h"

namespace th::ui {
namespace {

class ListingModel : public DialogModel {
 public:
  std::string dialog_name() const override { return "tracuu"; }
};

TEST(RunGuarded, AFaultInACommandBecomesOneStopMessage) {
  ScriptedUi ui;
  bool after = false;
  run_guarded(ui, "Kiểm tra, Hiệu chỉnh", [] {
    throw std::runtime_error("C:\\huyen\\B01A_09\\Data\\H01A0609.F05: bản ghi 7 bị cắt");
  });
  // Not a std::exception, so there is no text to quote and the message says the error is unknown.
  run_guarded(ui, "In", [] { throw 42; });
  run_guarded(ui, "Thoát", [&] { after = true; });
  EXPECT_TRUE(after);  // the program goes on
  ASSERT_EQ(ui.events().size(), 2u);
  EXPECT_EQ(ui.stops()[0],
            "Lỗi khi thực hiện Kiểm tra, Hiệu chỉnh: "
            "C:\\huyen\\B01A_09\\Data\\H01A0609.F05: bản ghi 7 bị cắt");
  EXPECT_EQ(ui.events()[0].title, "Thông báo");
  EXPECT_EQ(ui.stops()[1], "Lỗi khi thực hiện In: lỗi không xác định");
}

TEST(RunGuarded, AnUnexpectedDialogStillFailsTheTest) {
  ScriptedUi ui;
  ListingModel model;
  EXPECT_THROW(run_guarded(ui, "In danh sách lỗi", [&] { ui.run_dialog(model); }), ScriptError);
  EXPECT_EQ(ui.count("stop"), 0u);
}

}  // namespace
}  // namespace th::ui
