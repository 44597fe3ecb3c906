#pragma once
// The window of the password dialog test_password: a thin view over
// TestPasswordModel. The typed text goes to the model only when "1. Đồng ý"
// is pressed, and the box is emptied at once.
#include <QDialog>

#include "checking/test_password_model.h"
#include "platform/ui/qt_view_table.h"

class QLineEdit;

namespace th::checking {

/// The password window.
class TestPasswordView : public QDialog {
 public:
  /// Builds the window over model, the cursor in the password box.
  TestPasswordView(TestPasswordModel& model, QWidget* parent);

  /// The close box and Escape leave as "0. Thoát" does.
  void reject() override;

 private:
  void confirm();

  TestPasswordModel& model_;
  QLineEdit* password_ = nullptr;
};

/// The view of TestPasswordModel in the program's view table.
ui::ViewEntry test_password_view();

}  // namespace th::checking
