/*
 * Asks for the system password and opens the maintenance when it is right. test_password runs the
 * dialog on a new model in each round and acts on the outcome the model recorded.
 */
#include "checking/test_password_model.h"

#include "checking/password_check.h"
#include "session/fault_message.h"
#include "tables/password_hash.h"

namespace th::checking {

TestPasswordModel::TestPasswordModel(const session::Context& ctx, ui::Ui& ui)
    : ctx_(ctx), ui_(ui) {}

TestPasswordModel::~TestPasswordModel() {
  tables::wipe(typed_);
}

void TestPasswordModel::set_password(std::string_view typed) {
  // Wiped before assign, which may free the old buffer or leave the tail of a longer text behind.
  tables::wipe(typed_);
  typed_.assign(typed);
}

void TestPasswordModel::press_ok() {
  auto accepted = check_system_password(ctx_.fs, ctx_.paths.teppassword, typed_);
  // Two levels: accepted tests whether the check could be made, *accepted whether the password is
  // right.
  if (!accepted) {
    ui_.stop_box(session::fault_message(ctx_, accepted.error_data(), ctx_.paths.teppassword));
    outcome_ = Outcome::Left;
  } else if (*accepted) {
    outcome_ = Outcome::Accepted;
  } else {
    ui_.stop_box(kWrong);
    outcome_ = Outcome::Wrong;
  }
}

void TestPasswordModel::press_exit() {
  tables::wipe(typed_);
  outcome_ = Outcome::Left;
}

void test_password(session::Context& ctx, ui::Ui& ui,
                   const std::function<void()>& open_maintenance) {
  for (;;) {
    ui.stop_box(TestPasswordModel::kWarning);
    if (!ctx.fs.exists(ctx.paths.teppassword)) {
      ui.stop_box("Không có tệp " + ctx.paths.teppassword.str() + "!");
      return;
    }
    TestPasswordModel model(ctx, ui);
    ui.run_dialog(model);
    switch (model.outcome()) {
      case TestPasswordModel::Outcome::Accepted:
        open_maintenance();
        return;
      case TestPasswordModel::Outcome::Wrong:
        continue;
      // A dialog that ended without either button pressed counts as leaving; only Wrong goes round
      // again, with the warning and the file test repeated.
      case TestPasswordModel::Outcome::Open:
      case TestPasswordModel::Outcome::Left:
        return;
    }
  }
}

}  // namespace th::checking
