#pragma once
// The system-password dialog test_password, which stands before the
// maintenance of the rule tables. The typed text lives in the model only
// until "1. Đồng ý" has checked it; it is wiped then, and when the dialog goes.
#include <functional>
#include <string>
#include <string_view>

#include "platform/ui/ui.h"
#include "session/context.h"

namespace th::checking {

/// The model of test_password.
class TestPasswordModel : public ui::DialogModel {
 public:
  /// How the dialog ended; Open while it is shown.
  enum class Outcome { Open, Accepted, Wrong, Left };

  /// The title, the label, the warning before the dialog and the message of a wrong password.
  static constexpr const char* kTitle = "Chỉ thay đổi khi đã chắc chắn sẽ: Đúng";
  static constexpr const char* kLabel = "Mật khẩu hệ thống";
  static constexpr const char* kWarning =
      "Hãy thận trọng: Đừng thay đổi gì cả và thoát ra, nếu không sẽ báo lỗi dữ liệu sai!";
  static constexpr const char* kWrong = "Không đúng mật khẩu, hãy nhập lại!";

  /// The dialog over the password table of ctx, its box empty.
  TestPasswordModel(const session::Context& ctx, ui::Ui& ui);
  /// Wipes what the box still holds.
  ~TestPasswordModel() override;
  TestPasswordModel(const TestPasswordModel&) = delete;
  TestPasswordModel& operator=(const TestPasswordModel&) = delete;
  std::string dialog_name() const override { return "test_password"; }

  /// The password box now holds typed (UTF-8); the text before is wiped.
  void set_password(std::string_view typed);
  /// "1. Đồng ý": checks the box against PassWord.dbf and closes the dialog;
  /// a wrong password is told in a stop box first, a table that cannot be
  /// read too (the dialog then ends as left).
  void press_ok();
  /// "0. Thoát", the close box and Escape.
  void press_exit();
  /// How the dialog ended.
  Outcome outcome() const { return outcome_; }
  /// True once the dialog has ended.
  bool closed() const { return outcome_ != Outcome::Open; }

 private:
  const session::Context& ctx_;
  ui::Ui& ui_;
  std::string typed_;
  Outcome outcome_ = Outcome::Open;
};

/// test_password: the warning, then the dialog, again after every wrong
/// password, until the password is right (then open_maintenance runs) or
/// the user leaves.
void test_password(session::Context& ctx, ui::Ui& ui,
                   const std::function<void()>& open_maintenance);

}  // namespace th::checking
