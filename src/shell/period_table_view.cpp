/*
 * Lays out the period dialog and ties its widgets to PeriodTableModel, which holds all the data.
 * Typing goes to the model at once; a move changes the model first and then after_move reads the
 * boxes and the status line back from it. Every way out passes through press_save_exit, so the
 * table is closed before the dialog ends.
 */
#include "shell/period_table_view.h"

#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

#include "platform/ui/qt_buttons.h"
#include "platform/ui/qt_strings.h"

namespace th::shell {

namespace {

// The order must follow PeriodTableModel::Box, because the same index picks the object name, the
// field and the box.
constexpr std::array<const char*, PeriodTableModel::kBoxes> kBoxNames{
    "kyThangLineEdit", "tuNgayLineEdit", "tuThangLineEdit", "denNgayLineEdit", "denThangLineEdit"};

QLabel* label(const char* text, QWidget* parent) {
  return new QLabel(QString::fromUtf8(text), parent);
}

QLabel* buddy_label(const char* text, QLineEdit* box, QWidget* parent) {
  auto* l = label(text, parent);
  // The buddy is what makes the Alt key of the caption move the focus to the box.
  l->setBuddy(box);
  return l;
}

}  // namespace

PeriodTableView::PeriodTableView(PeriodTableModel& model, QWidget* parent)
    : QDialog(parent), model_(model) {
  setWindowTitle(QStringLiteral("Cập nhật Kỳ hạn lập biểu"));
  setModal(true);
  for (int b = 0; b < PeriodTableModel::kBoxes; ++b) {
    const auto box = static_cast<PeriodTableModel::Box>(b);
    auto* edit = new QLineEdit(this);
    edit->setObjectName(QString::fromLatin1(kBoxNames[b]));
    // Typing stops at the width of the table field.
    edit->setMaxLength(model_.box_width(box));
    edit->setFixedWidth(edit->fontMetrics().horizontalAdvance(QLatin1Char('0')) * 4 + 16);
    // textEdited fires for the user's typing only, not for setText, so refresh can fill the boxes
    // without writing the values back to the table.
    connect(edit, &QLineEdit::textEdited, this, [this, box](const QString& text) {
      model_.edit(box, ui::to_utf8(text));
      // Past the last period the model keeps nothing: the box shows so.
      if (!model_.editable()) refresh();
    });
    boxes_[b] = edit;
  }
  auto* previous = ui::dialog_button("<", "previousPushButton", this, "Về kỳ hạn trước");
  auto* next = ui::dialog_button(">", "nextPushButton", this, "Đến kỳ hạn tiếp theo");
  // "<" and ">" have no letter to underline: Alt and the arrow are their keys.
  previous->setShortcut(QKeySequence(Qt::ALT | Qt::Key_Left));
  next->setShortcut(QKeySequence(Qt::ALT | Qt::Key_Right));
  previous->setAccessibleName(QStringLiteral("< (Alt+←)"));
  next->setAccessibleName(QStringLiteral("> (Alt+→)"));
  auto* save = ui::dialog_button("&Ghi lại, Thoát", "saveExitPushButton", this,
                                 "Ghi lại sự cập nhật (loại bỏ kỳ hạn đã dấu xóa) rồi thoát");
  connect(next, &QPushButton::clicked, this, [this] {
    model_.press_next();
    after_move();
  });
  connect(previous, &QPushButton::clicked, this, [this] {
    model_.press_previous();
    after_move();
  });
  connect(save, &QPushButton::clicked, this, [this] {
    // The table is closed before accept ends the dialog, so closed() already holds when run_dialog
    // returns.
    model_.press_save_exit();
    accept();
  });

  using B = PeriodTableModel;
  // Alt and the first ASCII letter of a caption put the cursor in its box;
  // each box is named for a screen reader by what it holds.
  const std::array<const char*, PeriodTableModel::kBoxes> names{
      "Kỳ hạn thống kê tháng", "Từ ngày", "Từ tháng", "Đến ngày", "Đến tháng"};
  for (int b = 0; b < PeriodTableModel::kBoxes; ++b)
    boxes_[b]->setAccessibleName(QString::fromUtf8(names[b]));
  // Column 1 holds the month box in the first row but the word "Ngày" in the two rows below, whose
  // boxes stand in columns 2 and 4.
  auto* grid = new QGridLayout;
  grid->addWidget(buddy_label("&Kỳ hạn thống kê", boxes_[B::KyThang], this), 0, 0);
  grid->addWidget(boxes_[B::KyThang], 0, 1);
  grid->addWidget(label("tháng", this), 0, 2);
  // Only the day box of this row and the next has an Alt key; the month boxes are reached by Tab
  // or the mouse.
  grid->addWidget(buddy_label("&Từ:", boxes_[B::TuNgay], this), 1, 0);
  grid->addWidget(label("Ngày", this), 1, 1, Qt::AlignRight);
  grid->addWidget(boxes_[B::TuNgay], 1, 2);
  grid->addWidget(label("/Tháng", this), 1, 3);
  grid->addWidget(boxes_[B::TuThang], 1, 4);
  grid->addWidget(buddy_label("Đế&n:", boxes_[B::DenNgay], this), 2, 0);
  grid->addWidget(label("Ngày", this), 2, 1, Qt::AlignRight);
  grid->addWidget(boxes_[B::DenNgay], 2, 2);
  grid->addWidget(label("/Tháng", this), 2, 3);
  grid->addWidget(boxes_[B::DenThang], 2, 4);

  auto* row = new QHBoxLayout;
  row->addWidget(previous);
  row->addWidget(next);
  row->addStretch();
  row->addWidget(save);
  status_ = new QLabel(this);
  status_->setObjectName(QStringLiteral("statusLabel"));
  status_->setWordWrap(true);
  // Its room is kept while it is empty, so that the buttons never move.
  status_->setMinimumHeight(2 * status_->fontMetrics().lineSpacing());
  status_->setStyleSheet(QStringLiteral("QLabel { color: #c00000; }"));
  auto* layout = new QVBoxLayout(this);
  layout->addLayout(grid);
  layout->addSpacing(8);
  layout->addLayout(row);
  layout->addWidget(status_);

  // Leaving the last box goes to "Ghi lại, Thoát".
  for (int b = 0; b + 1 < PeriodTableModel::kBoxes; ++b) setTabOrder(boxes_[b], boxes_[b + 1]);
  // Save comes before the two arrows in the Tab order although it stands to their right.
  setTabOrder(boxes_[B::DenThang], save);
  setTabOrder(save, previous);
  setTabOrder(previous, next);
  // Must follow the creation of the boxes and of the status label, since it writes to all of them.
  refresh();
  boxes_[B::KyThang]->setFocus();
}

void PeriodTableView::refresh() {
  for (int b = 0; b < PeriodTableModel::kBoxes; ++b) {
    // The model gives the text with its padding. Left in, the blanks would count towards the
    // maximum length and a short value such as "3" could leave no room to type.
    boxes_[b]->setText(
        ui::to_qstring(model_.box_text(static_cast<PeriodTableModel::Box>(b))).trimmed());
  }
  status_->setText(ui::to_qstring(model_.status()));
}

void PeriodTableView::after_move() {
  refresh();
  // Taking the request also clears it, so one press moves the focus once.
  if (model_.take_focus_request()) boxes_[PeriodTableModel::KyThang]->setFocus();
}

void PeriodTableView::reject() {
  // The check keeps the table from being closed a second time.
  if (!model_.closed()) model_.press_save_exit();
  QDialog::reject();
}

ui::ViewEntry period_table_view() {
  return ui::view_of<PeriodTableView, PeriodTableModel>();
}

}  // namespace th::shell
