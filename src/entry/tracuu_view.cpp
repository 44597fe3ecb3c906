/*
 * Fills a two-column list from the model's rows and passes a confirmed row back to it by position.
 * Enter, caught by the event filter on the list, and a double click both lead to confirm(), which
 * closes the dialog once the model holds a choice. List items stand in the order of the model's
 * rows, so an item's index is also its row index.
 */
#include "entry/tracuu_view.h"

#include <QHeaderView>
#include <QKeyEvent>
#include <QScrollBar>
#include <QTreeWidget>
#include <QVBoxLayout>

#include "platform/ui/qt_strings.h"

namespace th::entry {

TracuuView::TracuuView(TracuuModel& model, QWidget* parent)
    : QDialog(parent, Qt::Dialog | Qt::WindowStaysOnTopHint), model_(model) {
  setWindowTitle(ui::to_qstring(TracuuModel::kTitle));
  setModal(true);

  list_ = new QTreeWidget(this);
  list_->setObjectName(QStringLiteral("codeTreeWidget"));
  list_->setColumnCount(2);
  list_->setHeaderHidden(true);
  list_->setRootIsDecorated(false);
  list_->setUniformRowHeights(true);
  list_->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
  list_->header()->setStretchLastSection(false);
  list_->setColumnWidth(0, TracuuModel::kCodeWidth);
  list_->setColumnWidth(1, TracuuModel::kNameWidth);
  for (const LookupRow& row : model_.rows())
    new QTreeWidgetItem(list_, {ui::to_qstring(row.code), ui::to_qstring(row.name)});
  // With the first row current, Enter works at once without a selection being made.
  if (list_->topLevelItemCount() > 0) list_->setCurrentItem(list_->topLevelItem(0));
  list_->installEventFilter(this);

  auto* layout = new QVBoxLayout(this);
  layout->setContentsMargins(0, 0, 0, 0);
  layout->addWidget(list_);
  // The horizontal scroll bar is off, so the window gets room for both columns, the frame and the
  // vertical bar: 100 + 500 + frame.
  const int frame = 2 * list_->frameWidth() + list_->verticalScrollBar()->sizeHint().width();
  resize(TracuuModel::kCodeWidth + TracuuModel::kNameWidth + frame, 360);

  connect(list_, &QTreeWidget::itemDoubleClicked, this,
          [this](QTreeWidgetItem* item) { confirm(list_->indexOfTopLevelItem(item)); });
}

bool TracuuView::eventFilter(QObject* watched, QEvent* event) {
  if (watched == list_ && event->type() == QEvent::KeyPress) {
    const int key = static_cast<QKeyEvent*>(event)->key();
    if (key == Qt::Key_Return || key == Qt::Key_Enter) {
      if (QTreeWidgetItem* item = list_->currentItem()) confirm(list_->indexOfTopLevelItem(item));
      // Enter is consumed even when no item is current, so neither the list nor the dialog acts on
      // it.
      return true;
    }
  }
  return QDialog::eventFilter(watched, event);
}

void TracuuView::confirm(int row) {
  // An item not found has index -1, which the cast below would turn into a huge row number.
  if (row < 0) return;
  model_.choose(static_cast<std::size_t>(row));
  if (model_.chosen()) accept();
}

ui::ViewEntry tracuu_view() {
  return ui::view_of<TracuuView, TracuuModel>();
}

}  // namespace th::entry
