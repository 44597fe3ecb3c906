#include "platform/ui/qt_frozen_table_view.h"

#include <QHeaderView>
#include <QScrollBar>

namespace th::ui {

QtFrozenTableView::QtFrozenTableView(int count, QWidget* parent)
    : QTableView(parent), frozen_(new QTableView(this)), count_(count) {
  frozen_->setObjectName("frozenTableView");
  frozen_->setFocusPolicy(Qt::NoFocus);
  frozen_->verticalHeader()->hide();
  frozen_->horizontalHeader()->setSectionResizeMode(QHeaderView::Fixed);
  frozen_->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
  frozen_->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
  frozen_->setVerticalScrollMode(ScrollPerPixel);
  frozen_->setStyleSheet("QTableView { border: none; }");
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
}

void QtFrozenTableView::setModel(QAbstractItemModel* model) {
  QTableView::setModel(model);
  frozen_->setModel(model);
  frozen_->setSelectionModel(selectionModel());
  frozen_->verticalHeader()->setDefaultSectionSize(verticalHeader()->defaultSectionSize());
  hide_scrolling_columns();
  connect(model, &QAbstractItemModel::modelReset, this, [this] { hide_scrolling_columns(); });
  frozen_->show();
  update_frozen_geometry();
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

QModelIndex QtFrozenTableView::moveCursor(CursorAction action, Qt::KeyboardModifiers modifiers) {
  const QModelIndex current = QTableView::moveCursor(action, modifiers);
  // A cell moved onto from the right must not end up under the frozen columns.
  const int left = visualRect(current).topLeft().x();
  if (action == MoveLeft && current.column() >= count_ && left < frozen_width())
    horizontalScrollBar()->setValue(horizontalScrollBar()->value() + left - frozen_width());
  return current;
}

void QtFrozenTableView::scrollTo(const QModelIndex& index, ScrollHint hint) {
  if (index.column() >= count_) QTableView::scrollTo(index, hint);
}

void QtFrozenTableView::update_frozen_geometry() {
  frozen_->setGeometry(verticalHeader()->width() + frameWidth(), frameWidth(), frozen_width(),
                       viewport()->height() + horizontalHeader()->height());
}

}  // namespace th::ui
