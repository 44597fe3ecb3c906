/*
 * Builds the Qt dialog over a BatdauModel and carries the user's choices into it. The constructor
 * fills the widgets from the model once, lays them out and connects their signals last, so the
 * filling itself calls no setter of the model. From then on data flows from widget to model, and
 * nothing here copies the model back into a widget. The two buttons tell the model first and then
 * close the window.
 */
#include "shell/batdau_view.h"

#include <QComboBox>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QSpinBox>
#include <QVBoxLayout>

namespace th::shell {

namespace {

QString q(const std::string& s) {
  return QString::fromStdString(s);
}

// The captions hold Vietnamese letters and so are read as UTF-8, while object names are plain
// ASCII. The parent owns the label and deletes it.
QLabel* label(const char* text, const char* name, QWidget* parent) {
  auto* l = new QLabel(QString::fromUtf8(text), parent);
  l->setObjectName(QString::fromLatin1(name));
  return l;
}

}  // namespace

BatdauView::BatdauView(BatdauModel& model, QWidget* parent) : QDialog(parent), model_(model) {
  setWindowTitle(QStringLiteral("Hãy chọn:"));
  setModal(true);

  month_ = new QComboBox(this);
  month_->setObjectName(QStringLiteral("monthComboBox"));
  for (const auto& m : model_.months()) month_->addItem(q(m));
  // Adding the first item to an empty combo box selects it, so the index is set in either case; -1
  // shows no month when the model has none.
  month_->setCurrentIndex(model_.month_index() ? static_cast<int>(*model_.month_index()) : -1);

  year_ = new QSpinBox(this);
  year_->setObjectName(QStringLiteral("yearSpinBox"));
  // The range comes before the value: a new spin box allows 0 to 99, so a year such as 2012 set
  // first would be cut to 99 and then raised to 2009.
  year_->setRange(BatdauModel::kFirstYear, BatdauModel::kLastYear);
  year_->setValue(model_.year());

  form_ = new QComboBox(this);
  form_->setObjectName(QStringLiteral("formComboBox"));
  form_->setMinimumContentsLength(4);
  for (const auto& f : model_.forms()) form_->addItem(q(f));
  form_->setCurrentIndex(model_.form_index() ? static_cast<int>(*model_.form_index()) : -1);

  auto* period = label("", "periodLabel", this);
  period->setText(q(model_.period_label()));
  // Alt and the first letter of a label put the cursor in its box.
  auto* month_label = label("&Tháng -  ", "monthLabel", this);
  month_label->setBuddy(month_);
  auto* year_label = label("&Năm:", "yearLabel", this);
  year_label->setBuddy(year_);
  // Decided once, when the dialog is built. Both alternatives sit in chooser_row, where a hidden
  // widget takes no room.
  const bool choosers = model_.choosers_shown();
  for (QWidget* w : std::initializer_list<QWidget*>{month_, year_, month_label, year_label})
    w->setVisible(choosers);
  period->setVisible(!choosers);

  auto* grid = new QGridLayout;
  grid->addWidget(label("Đợt thống kê:", "periodCaptionLabel", this), 0, 0);
  auto* chooser_row = new QHBoxLayout;
  chooser_row->addWidget(month_label);
  chooser_row->addWidget(month_);
  chooser_row->addSpacing(12);
  chooser_row->addWidget(year_label);
  chooser_row->addWidget(year_);
  chooser_row->addWidget(period);
  chooser_row->addStretch();
  grid->addLayout(chooser_row, 0, 1);
  auto* form_label = label("mẫu &biểu thống kê số:", "formCaptionLabel", this);
  form_label->setBuddy(form_);
  grid->addWidget(form_label, 1, 0);
  auto* form_row = new QHBoxLayout;
  form_row->addWidget(form_);
  form_row->addSpacing(12);
  form_row->addWidget(label("Mẫu số: 01A,B,C; 07; 09", "formHintLabel", this));
  form_row->addStretch();
  grid->addLayout(form_row, 1, 1);
  auto* hints = new QVBoxLayout;
  hints->setSpacing(0);
  hints->addWidget(label("(Chọn từ danh sách", "listHintLabel", this));
  hints->addWidget(label("hoặc đánh số biểu)", "typeHintLabel", this));
  grid->addLayout(hints, 2, 1);

  auto* next = new QPushButton(QStringLiteral("&1. Tiếp tục"), this);
  next->setObjectName(QStringLiteral("continuePushButton"));
  next->setToolTip(QStringLiteral("Tổng hợp theo kỳ hạn thống kê đã chọn"));
  next->setDefault(true);
  auto* exit = new QPushButton(QStringLiteral("&0. Thoát"), this);
  exit->setObjectName(QStringLiteral("exitPushButton"));
  exit->setToolTip(QStringLiteral("Kết thúc chương trình"));
  auto* buttons = new QHBoxLayout;
  buttons->addStretch();
  buttons->addWidget(next);
  buttons->addWidget(exit);
  buttons->addStretch();

  // The grid and the button row were made without a parent; adding them here hands them to the
  // dialog's own layout.
  auto* layout = new QVBoxLayout(this);
  layout->addLayout(grid);
  layout->addSpacing(8);
  layout->addLayout(buttons);

  // activated comes only from the user, and also when the entry already shown is picked again.
  connect(month_, &QComboBox::activated, this, [this](int i) {
    if (i >= 0) model_.choose_month(static_cast<std::size_t>(i));
  });
  // editingFinished waits for Enter or the loss of focus, so a half-typed year does not reach the
  // model.
  connect(year_, &QSpinBox::editingFinished, this, [this] { model_.set_year(year_->value()); });
  // Unlike activated, this signal comes with each change of the entry, by program too; -1 means no
  // entry and is not passed on.
  connect(form_, &QComboBox::currentIndexChanged, this, [this](int i) {
    if (i >= 0) model_.choose_form(static_cast<std::size_t>(i));
  });
  connect(next, &QPushButton::clicked, this, &BatdauView::press_continue);
  connect(exit, &QPushButton::clicked, this, &BatdauView::press_exit);
}

// The year is sent once more because a shortcut can press the button while the spinner keeps the
// focus, before editingFinished has come. The dialog is accepted last, so an exception from the
// model leaves this method before the window closes.
void BatdauView::press_continue() {
  model_.set_year(year_->value());
  model_.press_continue();
  accept();
}

void BatdauView::press_exit() {
  model_.press_exit();
  reject();
}

ui::ViewEntry batdau_view() {
  return ui::view_of<BatdauView, BatdauModel>();
}

}  // namespace th::shell
