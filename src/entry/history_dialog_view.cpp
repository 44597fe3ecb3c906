/*
 * Builds the Qt dialog over a HistoryDialogModel and carries input and results between the two.
 * The constructor fills the filter boxes from the model, sets up the grid and wires the buttons.
 * Pressing the filter button copies the box texts into the model, lets it select entries and
 * redraws the grid from its rows. The model holds the entries and the filter values; the view
 * keeps only pointers to its boxes and grid.
 */
#include "entry/history_dialog_view.h"

#include <QGridLayout>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTableWidget>
#include <QVBoxLayout>

#include "platform/ui/qt_buttons.h"
#include "platform/ui/qt_strings.h"

namespace th::entry {

namespace {

// The filters in the order of Filters, with their labels and object names.
struct FilterBox {
  const char* label;
  const char* name;
  // A pointer to member, so one loop can read or write any of the Filters strings without naming
  // it.
  std::string HistoryDialogModel::Filters::*value;
  int width;
};

// The position in this table is the grid column of the box and its index in filters_. The click
// handler pairs kBoxes[i] with filters_[i], so a new filter needs only a new row here, with a name
// not used by another box.
const FilterBox kBoxes[] = {
    {"&Biểu:", "formLineEdit", &HistoryDialogModel::Filters::form, 40},
    {"&Tháng:", "monthLineEdit", &HistoryDialogModel::Filters::month, 30},
    {"&Năm:", "yearLineEdit", &HistoryDialogModel::Filters::year, 50},
    {"Đơn &vị:", "unitLineEdit", &HistoryDialogModel::Filters::unit, 40},
    {"Điều luật/&Dòng:", "keyLineEdit", &HistoryDialogModel::Filters::key, 60},
    {"Từ &ngày:", "sinceLineEdit", &HistoryDialogModel::Filters::since, 90},
    {"Đến ngà&y:", "untilLineEdit", &HistoryDialogModel::Filters::until, 90},
    {"&Lệnh:", "commandLineEdit", &HistoryDialogModel::Filters::command, 160},
};

}  // namespace

HistoryDialogView::HistoryDialogView(HistoryDialogModel& model, QWidget* parent)
    : QDialog(parent), model_(model) {
  setWindowTitle(ui::to_qstring(model_.caption()));
  setModal(true);
  resize(1220, 560);
  auto* layout = new QVBoxLayout(this);

  // The filters, left out of one record's history.
  auto* filter_row = new QWidget(this);
  auto* boxes = new QGridLayout(filter_row);
  boxes->setContentsMargins(0, 0, 0, 0);
  int column = 0;
  for (const auto& box : kBoxes) {
    auto* edit = new QLineEdit(ui::to_qstring(model_.filters().*box.value), filter_row);
    edit->setObjectName(QString::fromLatin1(box.name));
    edit->setMinimumWidth(box.width);
    auto* label = new QLabel(QString::fromUtf8(box.label), filter_row);
    label->setBuddy(edit);
    boxes->addWidget(label, 0, column);
    boxes->addWidget(edit, 1, column++);
    // Pushed in table order to keep the index shared with kBoxes. The pointers do not own the
    // boxes; filter_row does, as their Qt parent.
    filters_.push_back(edit);
  }
  auto* filter = ui::dialog_button("Lọ&c", "filterPushButton", filter_row);
  boxes->addWidget(filter, 1, column);
  layout->addWidget(filter_row);
  // Hiding the row leaves its boxes built and filters_ filled, whichever history is shown.
  filter_row->setVisible(model_.filters_shown());

  grid_ = new QTableWidget(this);
  grid_->setObjectName(QStringLiteral("entriesTableWidget"));
  grid_->setEditTriggers(QAbstractItemView::NoEditTriggers);
  grid_->setSelectionBehavior(QAbstractItemView::SelectRows);
  grid_->verticalHeader()->hide();
  grid_->verticalHeader()->setDefaultSectionSize(fontMetrics().height() + 6);
  QStringList captions;
  for (const auto& c : HistoryDialogModel::column_captions()) captions << ui::to_qstring(c);
  grid_->setColumnCount(static_cast<int>(captions.size()));
  grid_->setHorizontalHeaderLabels(captions);
  grid_->horizontalHeader()->setStretchLastSection(true);
  layout->addWidget(grid_, 1);

  auto* output = ui::dialog_button("&1. In / Excel", "outputPushButton", this);
  auto* leave = ui::dialog_button("&0. Thoát", "exitPushButton", this);
  auto* buttons = new QHBoxLayout;
  buttons->addStretch();
  buttons->addWidget(output);
  buttons->addWidget(leave);
  buttons->addStretch();
  layout->addLayout(buttons);
  output->setVisible(model_.output_shown());

  // The filters are handed over before press_filter, which reads them from the model. If the model
  // refuses a filter its rows stay as they were, and show_rows draws the same entries again.
  connect(filter, &QPushButton::clicked, this, [this] {
    HistoryDialogModel::Filters f;
    for (std::size_t i = 0; i < filters_.size(); ++i)
      f.*kBoxes[i].value = ui::to_utf8(filters_[i]->text());
    model_.set_filters(std::move(f));
    model_.press_filter();
    show_rows();
  });
  connect(output, &QPushButton::clicked, this, [this] { model_.press_output(); });
  connect(leave, &QPushButton::clicked, this, [this] {
    model_.press_exit();
    accept();
  });
  // Comes after the column count is set, since setItem ignores a cell outside the table. Focus
  // then goes to the first filter box, or to the grid when the filter row is hidden.
  show_rows();
  (model_.filters_shown() ? static_cast<QWidget*>(filters_.front()) : grid_)->setFocus();
}

// Redraws the whole grid from the model. Setting the row count first drops surplus rows, and
// setItem deletes the item it replaces, so repeated filtering leaks nothing.
void HistoryDialogView::show_rows() {
  const auto& rows = model_.rows();
  grid_->setRowCount(static_cast<int>(rows.size()));
  for (std::size_t r = 0; r < rows.size(); ++r) {
    const auto texts = HistoryDialogModel::row_texts(rows[r]);
    for (std::size_t c = 0; c < texts.size(); ++c)
      grid_->setItem(static_cast<int>(r), static_cast<int>(c),
                     new QTableWidgetItem(ui::to_qstring(texts[c])));
  }
  grid_->resizeColumnsToContents();
}

ui::ViewEntry history_dialog_view() {
  return ui::view_of<HistoryDialogView, HistoryDialogModel>();
}

}  // namespace th::entry
