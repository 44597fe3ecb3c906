#pragma once
// A table view whose first columns stay at the left while the others scroll:
// a second view over the same model and selection lies on top of them, and
// edits their cells, since an editor of the view below would be hidden.
#include <QTableView>

namespace th::ui {

class QtFrozenTableView;

/// The view lying over the leading columns.
class QtFrozenColumns : public QTableView {
 public:
  explicit QtFrozenColumns(QtFrozenTableView& owner);
  /// Opens the editor of a leading cell, as the view below would.
  bool start_edit(const QModelIndex& index, EditTrigger trigger, QEvent* event) {
    return edit(index, trigger, event);
  }

 protected:
  void closeEditor(QWidget* editor, QAbstractItemDelegate::EndEditHint hint) override;

 private:
  QtFrozenTableView& owner_;
};

/// QTableView with count leading columns held in place. Tab and Shift+Tab go
/// from cell to cell and from row to row; past the last cell (before the
/// first), and with Ctrl+Tab (Ctrl+Shift+Tab) from any cell, the focus leaves
/// the table for the next (previous) control of the window.
class QtFrozenTableView : public QTableView {
 public:
  QtFrozenTableView(int count, QWidget* parent = nullptr);
  using QTableView::edit;
  /// Sets the model of both views; the frozen one shows only the leading columns.
  void setModel(QAbstractItemModel* model) override;
  /// The view lying over the leading columns.
  QTableView* frozen() const { return frozen_; }
  /// The delegate of both views.
  void set_delegate(QAbstractItemDelegate* delegate);
  /// After an edit of a leading cell: the keys come back here, and Tab goes
  /// on to the cell beside it.
  void after_frozen_edit(QAbstractItemDelegate::EndEditHint hint);

 protected:
  void resizeEvent(QResizeEvent* event) override;
  void updateGeometries() override;
  QModelIndex moveCursor(CursorAction action, Qt::KeyboardModifiers modifiers) override;
  void scrollTo(const QModelIndex& index, ScrollHint hint = EnsureVisible) override;
  bool edit(const QModelIndex& index, EditTrigger trigger, QEvent* event) override;
  bool focusNextPrevChild(bool next) override;
  void keyPressEvent(QKeyEvent* event) override;
  void closeEditor(QWidget* editor, QAbstractItemDelegate::EndEditHint hint) override;

 private:
  // The current cell is the last one (next) or the first one (!next), where
  // Tab (Shift+Tab) leaves the table.
  bool at_end(bool next) const;
  // Hands the focus to the next (previous) control of the window.
  void leave(bool next);
  void update_frozen_geometry();
  void hide_scrolling_columns();
  int frozen_width() const;

  QtFrozenColumns* frozen_;
  int count_;
};

}  // namespace th::ui
