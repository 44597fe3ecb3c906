#pragma once
// The Qt side of the grids of the check commands: a table model over the
// rows of a dialog model (the check-and-correct dialog or the browse window),
// which reads and writes the data file's buffer through it.
#include <QAbstractTableModel>
#include <cstddef>
#include <functional>
#include <string>
#include <string_view>

#include "checking/data_grid.h"

namespace th::checking {

/// What the Qt model asks of its dialog model.
struct GridRows {
  std::function<std::size_t()> count;
  std::function<std::string(std::size_t, int)> text;
  std::function<bool(std::size_t, int, std::string_view)> set;
  std::function<bool(std::size_t)> deleted;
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

 private:
  const DataGrid* grid_;
  GridRows rows_;
};

}  // namespace th::checking
