/*
 * Builds the password dialog and passes its two ways out to the model. Confirming moves the typed
 * text from the box to the model and has it checked; leaving, by button or Escape, goes through
 * reject(). The caller reads the result from the model's outcome, not from the dialog's result
 * code.
 */
#include "checking/test_password_view.h"

#include <QByteArray>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

#include "checking/password_check.h"
#include "platform/ui/qt_strings.h"

namespace th::checking {

using ui::to_qstring;

TestPasswordView::TestPasswordView(TestPasswordModel& model, QWidget* parent)
    : QDialog(parent), model_(model) {
  setWindowTitle(to_qstring(TestPasswordModel::kTitle));
  setModal(true);

  auto* label = new QLabel(to_qstring(TestPasswordModel::kLabel), this);
  password_ = new QLineEdit(this);
  password_->setObjectName("passwordLineEdit");
  password_->setEchoMode(QLineEdit::Password);
  // One "*" per typed character, whatever the style would draw.
  password_->setStyleSheet("QLineEdit { lineedit-password-character: 42; }");
  password_->setMinimumWidth(password_->fontMetrics().averageCharWidth() * 28);
  password_->setMaxLength(static_cast<int>(kMaxPasswordLength));
  label->setBuddy(password_);

  auto* ok = new QPushButton(to_qstring("&1. Đồng ý"), this);
  ok->setObjectName("okPushButton");
  ok->setToolTip(to_qstring("Mật khẩu đúng, thực hiện tiếp"));
  ok->setDefault(true);
  auto* leave = new QPushButton(to_qstring("&0. Thoát"), this);
  leave->setObjectName("leavePushButton");
  leave->setToolTip(to_qstring("Thoát khỏi việc này"));
  leave->setAutoDefault(false);

  auto* row = new QHBoxLayout;
  row->addWidget(label);
  row->addWidget(password_, 1);
  auto* buttons = new QHBoxLayout;
  buttons->addStretch();
  buttons->addWidget(ok);
  buttons->addWidget(leave);
  buttons->addStretch();
  auto* layout = new QVBoxLayout(this);
  layout->addLayout(row);
  layout->addSpacing(8);
  layout->addLayout(buttons);

  connect(ok, &QPushButton::clicked, this, [this] { confirm(); });
  // Calls the override below, so the button and Escape take the same path.
  connect(leave, &QPushButton::clicked, this, [this] { reject(); });
  password_->setFocus();
}

void TestPasswordView::confirm() {
  // The text leaves the box at once; the copy made here is overwritten
  // before it is freed.
  QByteArray typed = password_->text().toUtf8();
  password_->clear();
  // The view points into typed, so the model must take its own copy before the fill; set_password
  // does so.
  model_.set_password(std::string_view(typed.constData(), static_cast<std::size_t>(typed.size())));
  typed.fill('\0');
  model_.press_ok();
  // press_ok records an outcome in all its branches, so a wrong password closes the dialog too,
  // and test_password then asks again with a new one.
  if (model_.closed()) QDialog::accept();
}

void TestPasswordView::reject() {
  password_->clear();
  // An outcome already recorded is kept: turning Wrong into Left here would stop test_password
  // from asking again.
  if (!model_.closed()) model_.press_exit();
  QDialog::reject();
}

ui::ViewEntry test_password_view() {
  return ui::view_of<TestPasswordView, TestPasswordModel>();
}

}  // namespace th::checking
