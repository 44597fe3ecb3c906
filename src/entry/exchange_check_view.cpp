#include "entry/exchange_check_view.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

#include "platform/ui/qt_strings.h"

namespace th::entry {

ExchangeCheckView::ExchangeCheckView(ExchangeConfirmModel& model, QWidget* parent)
    : QDialog(parent), model_(model) {
  setWindowTitle(QStringLiteral("Bổ sung từ tệp khác"));
  setModal(true);
  auto* text = new QLabel(ui::to_qstring(model_.text()), this);
  text->setObjectName(QStringLiteral("checkLabel"));
  text->setTextFormat(Qt::PlainText);
  text->setWordWrap(true);
  text->setMinimumWidth(text->fontMetrics().averageCharWidth() * 65);
  // "&1. Đồng ý": the digit is the access key, as on every dialog of the program.
  auto* agree = new QPushButton("&" + ui::to_qstring(ExchangeConfirmModel::kAgree), this);
  agree->setObjectName(QStringLiteral("agreePushButton"));
  auto* leave = new QPushButton("&" + ui::to_qstring(ExchangeConfirmModel::kLeave), this);
  leave->setObjectName(QStringLiteral("exitPushButton"));
  connect(agree, &QPushButton::clicked, this, [this] {
    model_.agree();
    accept();
  });
  connect(leave, &QPushButton::clicked, this, &ExchangeCheckView::reject);
  auto* buttons = new QHBoxLayout;
  buttons->addStretch();
  buttons->addWidget(agree);
  buttons->addWidget(leave);
  auto* layout = new QVBoxLayout(this);
  layout->addWidget(text);
  layout->addSpacing(8);
  layout->addLayout(buttons);
  // Appending is the step that cannot be taken back: the safe answer has the focus.
  leave->setDefault(true);
  leave->setFocus();
}

void ExchangeCheckView::reject() {
  // A model that is closed already has its answer, so leave() is skipped; the dialog is rejected
  // either way.
  if (!model_.closed()) model_.leave();
  QDialog::reject();
}

ui::ViewEntry exchange_check_view() {
  return ui::view_of<ExchangeCheckView, ExchangeConfirmModel>();
}

}  // namespace th::entry
