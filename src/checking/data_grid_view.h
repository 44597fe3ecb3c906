#pragma once
// The Qt side of the grids of the check commands: a table model over the
// rows of a dialog model (the check-and-correct dialog or the browse window),
// which reads and writes the data file's buffer through it, and the editor of
// its cells.
#include <QAbstractTableModel>
#include <QPointer>
#include <QStyledItemDelegate>
#include <cstddef>
#include <functional>
#include <optional>
#include <string>
#include <string_view>

#include "checking/data_grid.h"

class QLabel;
class QLineEdit;

namespace th::ui {
class QtFrozenTableView;
}

namespace th::checking {

/// What the Qt model asks of its dialog model.
struct GridRows {
  std::function<std::size_t()> count;
  std::function<std::string(std::size_t, int)> text;
  std::function<bool(std::size_t, int, std::string_view)> set;
  std::function<bool(std::size_t)> deleted;
  /// Why a typed text cannot go into a cell of a column; nothing when it can.
  std::function<std::optional<std::string>(int, std::string_view)> problem;
};

/// The grid's Qt model: a column per grid column, a row per row of the view;
/// the vertical header shows the deletion mark.
class DataGridQtModel : public QAbstractTableModel {
 public:
  DataGridQtModel(const DataGrid& grid, GridRows rows, QObject* parent);
  int rowCount(const QModelIndex& parent = {}) const override;
  int columnCount(const QModelIndex& parent = {}) const override;
  QVariant data(const QModelIndex& index, int role) const override;
  QVariant headerData(int section, Qt::Orientation orientation, int role) const override;
  Qt::ItemFlags flags(const QModelIndex& index) const override;
  bool setData(const QModelIndex& index, const QVariant& value, int role) override;
  /// The rows changed: everything is read again.
  void reload();
  /// The cells changed, not the rows: the shown cells are repainted.
  void refresh();
  /// Why text cannot go into a cell of column; nothing when it can.
  std::optional<std::string> problem(int column, const QString& text) const;

 private:
  const DataGrid* grid_;
  GridRows rows_;
};

/// The editor of the cells: a text its model refuses stays in its cell, in
/// edit, with the reason in the message label, until it is corrected or Esc
/// gives the old value back. Neither Enter, Tab, the arrows nor a click on
/// another cell leave such a cell.
class DataGridDelegate : public QStyledItemDelegate {
 public:
  /// cells: the grid's model; message: the label beside the grid.
  DataGridDelegate(const DataGridQtModel& cells, QLabel& message, QObject* parent);
  /// Edits the cells of both views of grid.
  void attach(ui::QtFrozenTableView& grid);

  QWidget* createEditor(QWidget* parent, const QStyleOptionViewItem& option,
                        const QModelIndex& index) const override;
  void destroyEditor(QWidget* editor, const QModelIndex& index) const override;

 protected:
  bool eventFilter(QObject* watched, QEvent* event) override;

 private:
  // The reason the open editor's text is refused; nothing when it is not.
  std::optional<std::string> refusal() const;
  // Shows the reason of the open editor's text, or clears the label.
  void tell() const;

  const DataGridQtModel& cells_;
  QLabel& message_;
  mutable QPointer<QLineEdit> editor_;
  mutable int column_ = 0;
};

/// The table of a grid: codes held at the left, rows of one height, editing
/// from the first key typed, the row header with room for the deletion mark.
ui::QtFrozenTableView* make_grid_table(QWidget* parent, const char* name);

/// The width of a figure column: its bold caption or an eight-digit figure,
/// in the grid's font.
int grid_figure_width(const QWidget& grid);

/// The line under a grid where a refused cell says why; while no cell is
/// refused it shows hint, the keys of the grid.
QLabel* make_grid_message(QWidget* parent, const std::string& hint);

}  // namespace th::checking
