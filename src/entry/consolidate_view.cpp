// The view of frm_bosung_nhieutep: one row per file of the folder, a box to
// leave an appendable file out, what its check found, and the two buttons
// over ConsolidateModel.
#include "entry/consolidate_view.h"

#include <QDialog>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QPushButton>
#include <QTableWidget>
#include <QVBoxLayout>

#include "entry/consolidate.h"
#include "platform/ui/qt_strings.h"

namespace th::entry {

namespace {

// The dialog keeps no choice of its own: ticks go straight into the model, which is held by
// reference and so must outlive the dialog.
class ConsolidateView : public QDialog {
 public:
  ConsolidateView(ConsolidateModel& model, QWidget* parent) : QDialog(parent), model_(model) {
    setWindowTitle(ui::to_qstring(ConsolidateModel::kTitle));
    auto* layout = new QVBoxLayout(this);
    auto* hint = new QLabel(
        ui::to_qstring("Các tệp trong thư mục và kết quả kiểm tra; bỏ dấu ở tệp không muốn bổ "
                       "sung (phím cách):"),
        this);
    layout->addWidget(hint);

    const auto& files = model_.files();
    auto* table = new QTableWidget(static_cast<int>(files.size()), 3, this);
    table->setObjectName("filesTableWidget");
    table->setHorizontalHeaderLabels(
        {ui::to_qstring("Bổ sung"), ui::to_qstring("Tệp"), ui::to_qstring("Kết quả kiểm tra")});
    table->setAccessibleName(ui::to_qstring("Các tệp trong thư mục"));
    hint->setBuddy(table);
    // Row i shows files()[i], and the tick handler passes the row number back as that index, so
    // sorting the table or inserting rows would leave out the wrong file.
    for (int i = 0; i < table->rowCount(); ++i) {
      const FolderFile& f = files[static_cast<std::size_t>(i)];
      auto* box = new QTableWidgetItem;
      // A file that cannot be appended gets its outcome as text instead of a box, and lacks the
      // checkable flag that the handler below tests.
      if (f.outcome == Outcome::Append) {
        box->setFlags(Qt::ItemIsUserCheckable | Qt::ItemIsEnabled | Qt::ItemIsSelectable);
        box->setCheckState(f.included ? Qt::Checked : Qt::Unchecked);
      } else {
        box->setFlags(Qt::ItemIsEnabled | Qt::ItemIsSelectable);
        box->setText(ui::to_qstring(outcome_text(f, false, false)));
      }
      table->setItem(i, 0, box);
      auto* name = new QTableWidgetItem(ui::to_qstring(f.name));
      name->setFlags(Qt::ItemIsEnabled | Qt::ItemIsSelectable);
      table->setItem(i, 1, name);
      auto* found =
          new QTableWidgetItem(ui::to_qstring(model_.summary(static_cast<std::size_t>(i))));
      found->setFlags(Qt::ItemIsEnabled | Qt::ItemIsSelectable);
      found->setToolTip(found->text());
      table->setItem(i, 2, found);
    }
    // Connected only after the rows are filled, so that putting the items in does not call
    // include() for each of them. Later changes count only in the first column of a row with a
    // box.
    connect(table, &QTableWidget::itemChanged, this, [this](QTableWidgetItem* item) {
      if (item->column() == 0 && (item->flags() & Qt::ItemIsUserCheckable))
        model_.include(static_cast<std::size_t>(item->row()), item->checkState() == Qt::Checked);
    });
    table->horizontalHeader()->setStretchLastSection(true);
    // Columns before rows: the height of a wrapped row depends on the width its text is given.
    table->resizeColumnsToContents();
    table->setWordWrap(true);
    table->resizeRowsToContents();
    layout->addWidget(table);

    auto* buttons = new QHBoxLayout;
    auto* agree = new QPushButton("&" + ui::to_qstring(ConsolidateModel::kAgree), this);
    agree->setObjectName("agreePushButton");
    connect(agree, &QPushButton::clicked, this, [this] {
      // The answer is in the model before the dialog ends. accept() does not pass through
      // reject(), so leave() is not called on this path.
      model_.agree();
      QDialog::accept();
    });
    auto* leave = new QPushButton("&" + ui::to_qstring(ConsolidateModel::kLeave), this);
    leave->setObjectName("leavePushButton");
    leave->setDefault(true);  // nothing is appended by a stray Enter
    connect(leave, &QPushButton::clicked, this, [this] { reject(); });
    buttons->addStretch();
    buttons->addWidget(agree);
    buttons->addWidget(leave);
    layout->addLayout(buttons);
    // Sized from the font, about 130 characters by 30 lines, so that the list keeps its
    // proportions with a larger font.
    const int em = fontMetrics().averageCharWidth();
    resize(130 * em, 30 * fontMetrics().height());
  }

  // Escape and the window's close box append nothing.
  void reject() override {
    // The "0. Thoát" button ends here as well. leave() sets only closed_, so agreed() stays false.
    model_.leave();
    QDialog::reject();
  }

 private:
  ConsolidateModel& model_;
};

}  // namespace

ui::ViewEntry consolidate_view() {
  return ui::view_of<ConsolidateView, ConsolidateModel>();
}

}  // namespace th::entry
