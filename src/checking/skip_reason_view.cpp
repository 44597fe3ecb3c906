/*
 * Builds the modal dialog for the skip reason and ties it to its model: typing updates the text,
 * and the two buttons record the answer before closing. The slots hold the model by reference, so
 * it must outlive the dialog.
 */
#include "checking/skip_reason_view.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

#include "platform/ui/qt_strings.h"

namespace th::checking {

SkipReasonView::SkipReasonView(SkipReasonModel& model, QWidget* parent) : QDialog(parent) {
  setWindowTitle(QStringLiteral("Tạm bỏ qua lỗi"));
  setModal(true);
  auto* line = new QLineEdit(ui::to_qstring(model.text()), this);
  line->setObjectName(QStringLiteral("reasonLineEdit"));
  line->setMinimumWidth(420);
  auto* prompt = new QLabel(QString::fromUtf8(SkipReasonModel::kPrompt), this);
  prompt->setBuddy(line);
  auto* ok = new QPushButton(QStringLiteral("&1. Đồng ý"), this);
  ok->setObjectName(QStringLiteral("acceptPushButton"));
  ok->setDefault(true);
  auto* cancel = new QPushButton(QStringLiteral("&0. Thôi"), this);
  cancel->setObjectName(QStringLiteral("cancelPushButton"));
  // Keeps this button from becoming the default when it takes the focus, so Enter stays with the
  // first one.
  cancel->setAutoDefault(false);
  connect(line, &QLineEdit::textEdited, this,
          [&model](const QString& text) { model.set_text(ui::to_utf8(text)); });
  // The model is told first, as closing ends the dialog. Escape bypasses both slots, which leaves
  // accepted() at its initial false.
  connect(ok, &QPushButton::clicked, this, [this, &model] {
    model.accept();
    accept();
  });
  connect(cancel, &QPushButton::clicked, this, [this, &model] {
    model.cancel();
    reject();
  });
  auto* buttons = new QHBoxLayout;
  buttons->addStretch();
  buttons->addWidget(ok);
  buttons->addWidget(cancel);
  buttons->addStretch();
  auto* layout = new QVBoxLayout(this);
  layout->addWidget(prompt);
  layout->addWidget(line);
  layout->addLayout(buttons);
  line->setFocus();
}

ui::ViewEntry skip_reason_view() {
  return ui::view_of<SkipReasonView, SkipReasonModel>();
}

}  // namespace th::checking
