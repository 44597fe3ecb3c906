/*
 * Shows the records of a data file in an editable Qt table and holds an edit open while its text
 * would be refused. The model stores no cells: reads and writes go through the GridRows callbacks,
 * so reload or refresh must be called when the data behind them changes. The delegate remembers
 * the open editor and its column and asks the model about the text after each edit. It puts the
 * reason in the label from make_grid_message, whose hint returns once nothing is refused. The same
 * check makes its event filter hold back clicks and keys that would end the edit.
 */
#include "checking/data_grid_view.h"

#include <QBrush>
#include <QColor>
#include <QEvent>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <algorithm>

#include "platform/ui/qt_frozen_table_view.h"
#include "platform/ui/qt_strings.h"

namespace th::checking {

namespace {
// The grid's key hint, kept on its message label for the lines without a refusal.
constexpr const char* kHintProperty = "keyHint";
}  // namespace

DataGridQtModel::DataGridQtModel(const DataGrid& grid, GridRows rows, QObject* parent)
    : QAbstractTableModel(parent), grid_(&grid), rows_(std::move(rows)) {}

int DataGridQtModel::rowCount(const QModelIndex& parent) const {
  // The table is flat, so a valid parent, which is a cell, has no rows below it.
  return parent.isValid() ? 0 : static_cast<int>(rows_.count());
}

int DataGridQtModel::columnCount(const QModelIndex& parent) const {
  return parent.isValid() ? 0 : grid_->column_count();
}

QVariant DataGridQtModel::data(const QModelIndex& index, int role) const {
  // The count is asked afresh, so an index left over from a longer list gives an empty value
  // instead of reaching the callbacks.
  if (!index.isValid() || static_cast<std::size_t>(index.row()) >= rows_.count()) return {};
  const auto row = static_cast<std::size_t>(index.row());
  switch (role) {
    case Qt::DisplayRole:
    case Qt::EditRole:
      return ui::to_qstring(rows_.text(row, index.column()));
    case Qt::TextAlignmentRole:
      // createEditor reads this value back as a number, so that the editor aligns its text like
      // the cell.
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
  const auto base = QAbstractTableModel::flags(index);
  return index.isValid() ? base | Qt::ItemIsEditable : base;
}

bool DataGridQtModel::setData(const QModelIndex& index, const QVariant& value, int role) {
  if (role != Qt::EditRole || !index.isValid()) return false;
  // A refused write returns before any signal, so the views keep showing what the data holds.
  if (!rows_.set(static_cast<std::size_t>(index.row()), index.column(),
                 ui::to_utf8(value.toString())))
    return false;
  // The whole row is announced, not just the edited cell, so its other cells are read again too.
  emit dataChanged(this->index(index.row(), 0), this->index(index.row(), columnCount() - 1));
  return true;
}

void DataGridQtModel::reload() {
  // There is nothing to do between the two calls, as the rows live behind the callbacks. A reset
  // makes the views drop their current cell, selection and open editor; refresh leaves them alone.
  beginResetModel();
  endResetModel();
}

void DataGridQtModel::refresh() {
  // Without rows the last row would be -1, which makes no valid index.
  if (rowCount() == 0) return;
  emit dataChanged(index(0, 0), index(rowCount() - 1, columnCount() - 1));
  // The deletion mark stands in the row header, which dataChanged does not cover.
  emit headerDataChanged(Qt::Vertical, 0, rowCount() - 1);
}

std::optional<std::string> DataGridQtModel::problem(int column, const QString& text) const {
  return rows_.problem ? rows_.problem(column, ui::to_utf8(text)) : std::nullopt;
}

// ---- the editor ------------------------------------------------------------------------

DataGridDelegate::DataGridDelegate(const DataGridQtModel& cells, QLabel& message, QObject* parent)
    : QStyledItemDelegate(parent), cells_(cells), message_(message) {}

// The views themselves install their delegate as a filter on each editor they open. The viewports
// need it installed here, or the filter would not see clicks on other cells.
void DataGridDelegate::attach(ui::QtFrozenTableView& grid) {
  grid.set_delegate(this);
  grid.viewport()->installEventFilter(this);
  grid.frozen()->viewport()->installEventFilter(this);
}

QWidget* DataGridDelegate::createEditor(QWidget* parent, const QStyleOptionViewItem& option,
                                        const QModelIndex& index) const {
  QWidget* editor = QStyledItemDelegate::createEditor(parent, option, index);
  // The cast gives null for an editor that is no line edit; refusal then finds nothing to refuse.
  editor_ = qobject_cast<QLineEdit*>(editor);
  column_ = index.column();
  if (editor_) {
    editor_->setAlignment(Qt::Alignment(index.data(Qt::TextAlignmentRole).toInt()));
    // textEdited follows the user's typing only, so filling the editor with the cell's old text
    // does not trigger it.
    connect(editor_, &QLineEdit::textEdited, this, [this] { tell(); });
  }
  tell();
  return editor;
}

void DataGridDelegate::destroyEditor(QWidget* editor, const QModelIndex& index) const {
  // Only the remembered editor is forgotten, so the late removal of an older one leaves a newer
  // one in charge. It is cleared before tell, which then finds no refusal and shows the key hint
  // again.
  if (editor == editor_) {
    editor_ = nullptr;
    tell();
  }
  QStyledItemDelegate::destroyEditor(editor, index);
}

std::optional<std::string> DataGridDelegate::refusal() const {
  if (!editor_) return std::nullopt;
  return cells_.problem(column_, editor_->text());
}

void DataGridDelegate::tell() const {
  const auto reason = refusal();
  message_.setStyleSheet(reason ? QStringLiteral("QLabel { color: #c00000; font-weight: bold; }")
                                : QStringLiteral("QLabel { color: #5a5a5a; }"));
  message_.setText(reason ? ui::to_qstring(*reason + "  " + kRestoreHint)
                          : message_.property(kHintProperty).toString());
}

bool DataGridDelegate::eventFilter(QObject* watched, QEvent* event) {
  // Judged afresh for each event from the editor's present text, so a corrected text frees the
  // keys at once.
  const bool refused = refusal().has_value();
  if (watched != editor_) {
    // A view's cells: a click elsewhere would end the edit with the old value.
    const bool press =
        event->type() == QEvent::MouseButtonPress || event->type() == QEvent::MouseButtonDblClick;
    if (!press || !refused) return false;
    // A refusal implies an open editor, so the pointer is not null here.
    editor_->setFocus();
    return true;
  }
  if (refused) {
    switch (event->type()) {
      case QEvent::FocusOut:
        return true;  // the edit waits, unwritten, until the user comes back to it
      case QEvent::ShortcutOverride:
        // The dialog's keys (Ctrl+End, Ctrl+T, ...) would move the cursor away.
        if (static_cast<QKeyEvent*>(event)->key() != Qt::Key_Escape) {
          // An accepted override makes Qt send the key to the editor as a plain key press instead
          // of firing the shortcut.
          event->accept();
          return true;
        }
        break;
      case QEvent::KeyPress:
        // These keys would write the text or leave the cell. The others pass, so the text can be
        // corrected, and Esc reaches the base class, which closes the editor without writing.
        switch (static_cast<QKeyEvent*>(event)->key()) {
          case Qt::Key_Return:
          case Qt::Key_Enter:
          case Qt::Key_Tab:
          case Qt::Key_Backtab:
          case Qt::Key_Up:
          case Qt::Key_Down:
          case Qt::Key_PageUp:
          case Qt::Key_PageDown:
            tell();
            return true;
          default:
            break;
        }
        break;
      default:
        break;
    }
  }
  return QStyledItemDelegate::eventFilter(watched, event);
}

// ---- the table --------------------------------------------------------------------------

ui::QtFrozenTableView* make_grid_table(QWidget* parent, const char* name) {
  // The two held columns are the unit and the code, which stand before the figures.
  auto* grid = new ui::QtFrozenTableView(2, parent);
  grid->setObjectName(name);
  grid->verticalHeader()->setSectionResizeMode(QHeaderView::Fixed);
  // Rows as high as the font asks, at any scale and font size.
  grid->verticalHeader()->setDefaultSectionSize(grid->fontMetrics().lineSpacing() + 8);
  // The mark "×" never widens the row header, so the columns do not jump.
  grid->verticalHeader()->setMinimumWidth(
      grid->fontMetrics().horizontalAdvance(QStringLiteral("××")) + 8);
  grid->horizontalHeader()->setDefaultSectionSize(grid_figure_width(*grid));
  grid->setEditTriggers(QAbstractItemView::AnyKeyPressed | QAbstractItemView::DoubleClicked |
                        QAbstractItemView::EditKeyPressed);
  return grid;
}

int grid_figure_width(const QWidget& grid) {
  QFont bold = grid.font();
  bold.setBold(true);
  const int caption = QFontMetrics(bold).horizontalAdvance(QStringLiteral("Cột 34"));
  const int figure = grid.fontMetrics().horizontalAdvance(QStringLiteral("00000000"));
  // The wider text wins, plus two average characters of air: a caption of 50 pixels, a figure of
  // 56 and an average of 6 give 56 + 12 = 68.
  return std::max(caption, figure) + 2 * grid.fontMetrics().averageCharWidth();
}

QLabel* make_grid_message(QWidget* parent, const std::string& hint) {
  auto* label = new QLabel(parent);
  label->setObjectName("cellProblemLabel");
  // tell reads the hint back from this property, because setText overwrites it with each reason.
  label->setProperty(kHintProperty, ui::to_qstring(hint));
  label->setText(ui::to_qstring(hint));
  label->setStyleSheet("QLabel { color: #5a5a5a; }");
  // Plain text keeps a "<" in a message from being read as markup.
  label->setTextFormat(Qt::PlainText);
  // A line of its own, kept while empty, so that the grid does not jump.
  label->setMinimumHeight(label->fontMetrics().lineSpacing());
  return label;
}

}  // namespace th::checking
