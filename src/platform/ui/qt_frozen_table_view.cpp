#include "platform/ui/qt_frozen_table_view.h"

#include <QHeaderView>
#include <QKeyEvent>
#include <QScrollBar>
#include <algorithm>

namespace th::ui {

QtFrozenColumns::QtFrozenColumns(QtFrozenTableView& owner) : QTableView(&owner), owner_(owner) {
  setObjectName("frozenTableView");
  // Keyboard focus stays with the main view, whose cursor movement covers all columns.
  setFocusPolicy(Qt::NoFocus);
  verticalHeader()->hide();
  horizontalHeader()->setSectionResizeMode(QHeaderView::Fixed);
  setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
  setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
  setVerticalScrollMode(ScrollPerPixel);
  setStyleSheet("QTableView { border: none; }");
}

void QtFrozenColumns::closeEditor(QWidget* editor, QAbstractItemDelegate::EndEditHint hint) {
  // For next and previous the base class would move the cursor within the overlay, where the
  // scrolling columns are hidden. It is told only to close the editor, and the owner gets the real
  // hint and makes the move.
  const bool move_on = hint == QAbstractItemDelegate::EditNextItem ||
                       hint == QAbstractItemDelegate::EditPreviousItem;
  QTableView::closeEditor(editor, move_on ? QAbstractItemDelegate::NoHint : hint);
  owner_.after_frozen_edit(hint);
}

QtFrozenTableView::QtFrozenTableView(int count, QWidget* parent)
    : QTableView(parent), frozen_(new QtFrozenColumns(*this)), count_(count) {
  viewport()->stackUnder(frozen_);
  setHorizontalScrollMode(ScrollPerPixel);
  setVerticalScrollMode(ScrollPerPixel);

  connect(horizontalHeader(), &QHeaderView::sectionResized, this,
          [this](int column, int, int size) {
            if (column < count_) {
              frozen_->setColumnWidth(column, size);
              update_frozen_geometry();
            }
          });
  connect(verticalHeader(), &QHeaderView::sectionResized, this,
          [this](int row, int, int size) { frozen_->setRowHeight(row, size); });
  connect(frozen_->verticalScrollBar(), &QAbstractSlider::valueChanged, verticalScrollBar(),
          &QAbstractSlider::setValue);
  connect(verticalScrollBar(), &QAbstractSlider::valueChanged, frozen_->verticalScrollBar(),
          &QAbstractSlider::setValue);
  // The view on top shows the leading columns only: a cursor that reaches a
  // column hidden in it must not scroll them aside.
  connect(frozen_->horizontalScrollBar(), &QAbstractSlider::valueChanged, frozen_,
          [this](int value) {
            if (value != 0) frozen_->horizontalScrollBar()->setValue(0);
          });
}

void QtFrozenTableView::setModel(QAbstractItemModel* model) {
  QTableView::setModel(model);
  frozen_->setModel(model);
  // Must follow both setModel calls, since each of them gives its view a new selection model.
  frozen_->setSelectionModel(selectionModel());
  frozen_->setEditTriggers(editTriggers());
  frozen_->verticalHeader()->setDefaultSectionSize(verticalHeader()->defaultSectionSize());
  // A current column's caption is drawn bold: the leading columns, which
  // never scroll, are wide enough for their bold captions.
  for (int c = 0; c < std::min(count_, model->columnCount()); ++c)
    setColumnWidth(c, std::max(columnWidth(c), horizontalHeader()->sectionSizeHint(c)));
  hide_scrolling_columns();
  // A reset may bring other columns, so hiding and widths are applied again.
  connect(model, &QAbstractItemModel::modelReset, this, [this] { hide_scrolling_columns(); });
  frozen_->show();
  update_frozen_geometry();
}

void QtFrozenTableView::set_delegate(QAbstractItemDelegate* delegate) {
  setItemDelegate(delegate);
  frozen_->setItemDelegate(delegate);
}

void QtFrozenTableView::hide_scrolling_columns() {
  if (!model()) return;
  for (int c = 0; c < model()->columnCount(); ++c) {
    frozen_->setColumnHidden(c, c >= count_);
    if (c < count_) frozen_->setColumnWidth(c, columnWidth(c));
  }
}

int QtFrozenTableView::frozen_width() const {
  int w = 0;
  for (int c = 0; c < count_; ++c) w += columnWidth(c);
  return w;
}

void QtFrozenTableView::resizeEvent(QResizeEvent* event) {
  QTableView::resizeEvent(event);
  update_frozen_geometry();
}

// The row header grows when a row gets its deletion mark, and the headers
// change size with the font: the view on top follows every such change, or
// the columns below would show beside it.
void QtFrozenTableView::updateGeometries() {
  QTableView::updateGeometries();
  update_frozen_geometry();
}

QModelIndex QtFrozenTableView::moveCursor(CursorAction action, Qt::KeyboardModifiers modifiers) {
  const QModelIndex current = QTableView::moveCursor(action, modifiers);
  // A cell moved onto from the right, or by a wrap of Shift+Tab to the end of
  // a row, must not end up under the frozen columns.
  const int left = visualRect(current).topLeft().x();
  if (current.column() >= count_ && left < frozen_width())
    horizontalScrollBar()->setValue(horizontalScrollBar()->value() + left - frozen_width());
  return current;
}

bool QtFrozenTableView::at_end(bool next) const {
  const QModelIndex current = currentIndex();
  if (!model() || !current.isValid()) return false;
  if (next)
    return current.row() == model()->rowCount() - 1 &&
           current.column() == model()->columnCount() - 1;
  return current.row() == 0 && current.column() == 0;
}

// Without its Tab navigation an item view hands the focus on along the
// window's chain, as any other widget does.
void QtFrozenTableView::leave(bool next) {
  setTabKeyNavigation(false);
  QTableView::focusNextPrevChild(next);
  setTabKeyNavigation(true);
}

bool QtFrozenTableView::focusNextPrevChild(bool next) {
  if (!at_end(next)) return QTableView::focusNextPrevChild(next);
  leave(next);
  return true;
}

void QtFrozenTableView::keyPressEvent(QKeyEvent* event) {
  const bool tab = event->key() == Qt::Key_Tab || event->key() == Qt::Key_Backtab;
  if (tab && (event->modifiers() & Qt::ControlModifier)) {
    leave(event->key() == Qt::Key_Tab && !(event->modifiers() & Qt::ShiftModifier));
    return;
  }
  QTableView::keyPressEvent(event);
}

void QtFrozenTableView::closeEditor(QWidget* editor, QAbstractItemDelegate::EndEditHint hint) {
  const bool next = hint == QAbstractItemDelegate::EditNextItem;
  if ((next || hint == QAbstractItemDelegate::EditPreviousItem) && at_end(next)) {
    QTableView::closeEditor(editor, QAbstractItemDelegate::NoHint);
    leave(next);
    return;
  }
  QTableView::closeEditor(editor, hint);
}

void QtFrozenTableView::scrollTo(const QModelIndex& index, ScrollHint hint) {
  // The overlay's vertical bar takes the main view's rows along, and the horizontal position stays
  // as it was.
  if (index.column() < count_) {
    // Only the rows scroll for a leading cell.
    frozen_->scrollTo(index, hint);
    return;
  }
  QTableView::scrollTo(index, hint);
  // Qt counts a cell under the frozen columns as in sight.
  const int left = visualRect(index).left();
  // Same correction as in moveCursor, made after the base class has done its own scrolling.
  if (left < frozen_width())
    horizontalScrollBar()->setValue(horizontalScrollBar()->value() + left - frozen_width());
}

bool QtFrozenTableView::edit(const QModelIndex& index, EditTrigger trigger, QEvent* event) {
  // An editor opened in the main view would lie beneath the overlay.
  if (index.isValid() && index.column() < count_) return frozen_->start_edit(index, trigger, event);
  return QTableView::edit(index, trigger, event);
}

void QtFrozenTableView::after_frozen_edit(QAbstractItemDelegate::EndEditHint hint) {
  setFocus();
  if (hint != QAbstractItemDelegate::EditNextItem &&
      hint != QAbstractItemDelegate::EditPreviousItem)
    return;
  if (at_end(hint == QAbstractItemDelegate::EditNextItem)) {
    leave(hint == QAbstractItemDelegate::EditNextItem);
    return;
  }
  const QModelIndex next =
      moveCursor(hint == QAbstractItemDelegate::EditNextItem ? MoveNext : MovePrevious, {});
  if (!next.isValid()) return;
  selectionModel()->setCurrentIndex(next, QItemSelectionModel::ClearAndSelect);
  edit(next);
}

void QtFrozenTableView::update_frozen_geometry() {
  // Coordinates are those of the whole table, not of its viewport, so the row header and the frame
  // are added. The column header's height is included because the overlay shows its own header
  // over the main one; a row header of 30 and a frame of 1 put it at x 31, y 1.
  frozen_->setGeometry(verticalHeader()->width() + frameWidth(), frameWidth(), frozen_width(),
                       viewport()->height() + horizontalHeader()->height());
}

}  // namespace th::ui
