#pragma once
// A table view whose first columns stay at the left while the others scroll:
// a second view over the same model and selection lies on top of them.
#include <QTableView>

namespace th::ui {

/// QTableView with count leading columns held in place.
class QtFrozenTableView : public QTableView {
 public:
  QtFrozenTableView(int count, QWidget* parent = nullptr);
  /// Sets the model of both views; the frozen one shows only the leading columns.
  void setModel(QAbstractItemModel* model) override;
  /// The view lying over the leading columns.
  QTableView* frozen() const { return frozen_; }

 protected:
  void resizeEvent(QResizeEvent* event) override;
  QModelIndex moveCursor(CursorAction action, Qt::KeyboardModifiers modifiers) override;
  void scrollTo(const QModelIndex& index, ScrollHint hint = EnsureVisible) override;

 private:
  void update_frozen_geometry();
  void hide_scrolling_columns();
  int frozen_width() const;

  QTableView* frozen_;
  int count_;
};

}  // namespace th::ui
