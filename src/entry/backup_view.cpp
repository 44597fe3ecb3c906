/*
 * Lays out the backup dialog over a BackupModel held by reference, which must outlive the view.
 * Typed text goes to the model as it is edited, so the copy takes its folder from the model, not
 * from the box. The run button leaves the dialog open; the exit button marks the model closed and
 * then ends the dialog.
 */
#include "entry/backup_view.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

#include "platform/ui/qt_buttons.h"
#include "platform/ui/qt_strings.h"

namespace th::entry {

BackupView::BackupView(BackupModel& model, QWidget* parent) : QDialog(parent), model_(model) {
  setWindowTitle(QStringLiteral("Thực hiện copy dữ liệu"));
  setModal(true);
  folder_ = new QLineEdit(ui::to_qstring(model_.folder()), this);
  folder_->setObjectName(QStringLiteral("folderLineEdit"));
  // Room for a folder such as D:\huyen\saoluu\thang06 in any font.
  folder_->setMinimumWidth(folder_->fontMetrics().averageCharWidth() * 48);
  connect(folder_, &QLineEdit::textEdited, this,
          [this](const QString& text) { model_.set_folder(ui::to_utf8(text)); });
  // The caption has no digit: its access key is its first letter.
  auto* change = ui::dialog_button("&Thay đổi thư mục nhận", "changeFolderPushButton", this);
  auto* run = ui::dialog_button("&1. Thực hiện", "runPushButton", this);
  auto* leave = ui::dialog_button("&0. Thoát", "exitPushButton", this);
  connect(change, &QPushButton::clicked, this, [this] {
    // The model changes first, then the box is filled again from it; a cancelled choice therefore
    // empties the box. setText does not emit textEdited, so the refill does not come back to
    // set_folder.
    model_.change_folder();
    folder_->setText(ui::to_qstring(model_.folder()));
  });
  connect(run, &QPushButton::clicked, this, [this] { model_.press_run(); });
  connect(leave, &QPushButton::clicked, this, [this] {
    model_.press_exit();
    accept();
  });

  auto* folder_row = new QHBoxLayout;
  auto* folder_label = new QLabel(ui::with_access_key("Thư mục nhận:", 'm'), this);
  folder_label->setBuddy(folder_);
  folder_row->addWidget(folder_label);
  folder_row->addWidget(folder_, 1);
  folder_row->addWidget(change);
  auto* buttons = new QHBoxLayout;
  buttons->addStretch();
  buttons->addWidget(run);
  buttons->addWidget(leave);
  buttons->addStretch();
  auto* layout = new QVBoxLayout(this);
  layout->addLayout(folder_row);
  layout->addSpacing(8);
  layout->addLayout(buttons);
  // The box already holds the model's starting folder, so the focus starts on the copy button.
  run->setFocus();
}

ui::ViewEntry backup_view() {
  return ui::view_of<BackupView, BackupModel>();
}

}  // namespace th::entry
