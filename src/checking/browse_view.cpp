// The browse window of the two browse commands: the grid of the data file,
// the unit and article held at the left; Ctrl+T or a click on a row's
// header sets or takes off the row's deletion mark. A line under the grid
// tells a refused figure's reason, and the keys of the window.
#include <QDialog>
#include <QHeaderView>
#include <QLabel>
#include <QShortcut>
#include <QVBoxLayout>

#include "checking/browse_model.h"
#include "checking/browse_view.h"
#include "checking/data_grid_view.h"
#include "platform/ui/qt_dialog_frame.h"
#include "platform/ui/qt_frozen_table_view.h"
#include "platform/ui/qt_strings.h"

namespace th::checking {

namespace {

class BrowseView : public QDialog {
 public:
  BrowseView(BrowseModel& model, QWidget* parent) : QDialog(parent), model_(model) {
    setWindowTitle(ui::to_qstring(model_.title()));
    setSizeGripEnabled(true);
    ui::fit_to_screen(*this, 170, 40);
    auto* layout = new QVBoxLayout(this);
    grid_ = make_grid_table(this, "browseTableView");
    grid_->setAccessibleName(ui::to_qstring(model_.title()));
    cells_ = new DataGridQtModel(
        model_.grid(),
        {[this] { return model_.row_count(); },
         [this](std::size_t r, int c) { return model_.cell_text(r, c); },
         [this](std::size_t r, int c, std::string_view t) { return model_.set_cell(r, c, t); },
         [this](std::size_t r) { return model_.row_deleted(r); },
         [this](int c, std::string_view t) { return model_.cell_problem(c, t); }},
        this);
    grid_->setModel(cells_);
    auto* message = make_grid_message(this, {});
    (new DataGridDelegate(*cells_, *message, this))->attach(*grid_);
    layout->addWidget(grid_, 1);
    layout->addWidget(message);
    auto* hint = new QLabel(ui::to_qstring(BrowseModel::kHint), this);
    hint->setObjectName("hintLabel");
    hint->setFrameShape(QFrame::StyledPanel);
    hint->setMargin(3);
    layout->addWidget(hint);
    connect(grid_->verticalHeader(), &QHeaderView::sectionClicked, this,
            [this](int row) { toggle(row); });
    auto* mark = new QShortcut(QKeySequence(Qt::CTRL | Qt::Key_T), this);
    connect(mark, &QShortcut::activated, this, [this] {
      if (grid_->currentIndex().isValid()) toggle(grid_->currentIndex().row());
    });
  }

 private:
  void toggle(int row) {
    const auto r = static_cast<std::size_t>(row);
    model_.set_deleted(r, !model_.row_deleted(r));
    cells_->refresh();
  }

  BrowseModel& model_;
  ui::QtFrozenTableView* grid_;
  DataGridQtModel* cells_;
};

}  // namespace

ui::ViewEntry browse_view() {
  return ui::view_of<BrowseView, BrowseModel>();
}

}  // namespace th::checking
