#include "checking/data_grid_view.h"

#include <QBrush>
#include <QColor>

#include "platform/ui/qt_strings.h"

namespace th::checking {

DataGridQtModel::DataGridQtModel(const DataGrid& grid, GridRows rows, QObject* parent)
    : QAbstractTableModel(parent), grid_(&grid), rows_(std::move(rows)) {}

int DataGridQtModel::rowCount(const QModelIndex& parent) const {
  return parent.isValid() ? 0 : static_cast<int>(rows_.count());
}

int DataGridQtModel::columnCount(const QModelIndex& parent) const {
  return parent.isValid() ? 0 : grid_->column_count();
}

QVariant DataGridQtModel::data(const QModelIndex& index, int role) const {
  if (!index.isValid() || static_cast<std::size_t>(index.row()) >= rows_.count()) return {};
  const auto row = static_cast<std::size_t>(index.row());
  switch (role) {
    case Qt::DisplayRole:
    case Qt::EditRole:
      return ui::to_qstring(rows_.text(row, index.column()));
    case Qt::TextAlignmentRole:
      return grid_->numeric(index.column()) ? QVariant(Qt::AlignRight | Qt::AlignVCenter)
                                            : QVariant(Qt::AlignLeft | Qt::AlignVCenter);
    case Qt::BackgroundRole:
      return rows_.deleted(row) ? QVariant(QBrush(QColor(230, 200, 200))) : QVariant();
    default:
      return {};
  }
}

QVariant DataGridQtModel::headerData(int section, Qt::Orientation orientation, int role) const {
  if (role != Qt::DisplayRole) return {};
  if (orientation == Qt::Horizontal) return ui::to_qstring(grid_->caption(section));
  if (static_cast<std::size_t>(section) >= rows_.count()) return {};
  return rows_.deleted(static_cast<std::size_t>(section)) ? QStringLiteral("×") : QString();
}

Qt::ItemFlags DataGridQtModel::flags(const QModelIndex& index) const {
  return QAbstractTableModel::flags(index) | Qt::ItemIsEditable;
}

bool DataGridQtModel::setData(const QModelIndex& index, const QVariant& value, int role) {
  if (role != Qt::EditRole || !index.isValid()) return false;
  if (!rows_.set(static_cast<std::size_t>(index.row()), index.column(),
                 ui::to_utf8(value.toString())))
    return false;
  emit dataChanged(this->index(index.row(), 0), this->index(index.row(), columnCount() - 1));
  return true;
}

void DataGridQtModel::reload() {
  beginResetModel();
  endResetModel();
}

void DataGridQtModel::refresh() {
  if (rowCount() == 0) return;
  emit dataChanged(index(0, 0), index(rowCount() - 1, columnCount() - 1));
  emit headerDataChanged(Qt::Vertical, 0, rowCount() - 1);
}

}  // namespace th::checking
