// The view of frm_sosanh: the kinds of total as options, the figure columns as
// check boxes, and the two buttons over CompareDialogModel.
#include "output/compare_dialog_view.h"

#include <QButtonGroup>
#include <QCheckBox>
#include <QDialog>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QRadioButton>
#include <QVBoxLayout>

#include "output/compare_dialog_model.h"
#include "platform/ui/qt_strings.h"

namespace th::output {

namespace {

// Each toggle is passed to the model at once, so agree judges what the window shows and nothing is
// gathered at the end. The model is held by reference and must outlive the dialog.
class CompareDialogView : public QDialog {
 public:
  CompareDialogView(CompareDialogModel& model, QWidget* parent) : QDialog(parent), model_(model) {
    setWindowTitle(ui::to_qstring(CompareDialogModel::kTitle));
    auto* layout = new QVBoxLayout(this);

    auto* kinds = new QGroupBox(ui::to_qstring("Tổng hợp"), this);
    auto* kinds_layout = new QVBoxLayout(kinds);
    auto* group = new QButtonGroup(this);
    for (const auto& [kind, caption] : CompareDialogModel::kinds()) {
      auto* option = new QRadioButton(ui::to_qstring(caption), kinds);
      // The name carries the enumerator's number, so reordering TotalKind renames the buttons.
      option->setObjectName(QString("kind%1RadioButton").arg(static_cast<int>(kind)));
      // Set before the connection is made, so that showing the model's state does not write back
      // to it.
      option->setChecked(kind == model_.kind());
      // Changing the option emits toggled twice, for the button going off and for the one going
      // on; only the latter carries the new kind. The init capture copies the structured binding,
      // which C++17 does not let a lambda capture by name.
      connect(option, &QRadioButton::toggled, this, [this, kind = kind](bool on) {
        if (on) model_.choose_kind(kind);
      });
      group->addButton(option);
      kinds_layout->addWidget(option);
    }
    layout->addWidget(kinds);

    auto* columns = new QGroupBox(ui::to_qstring("Các cột so sánh (nhiều nhất " +
                                                 std::to_string(kComparedColumnsOnPage) + " cột):"),
                                  this);
    auto* grid = new QGridLayout(columns);
    constexpr int kPerRow = 10;
    for (int c = 1; c <= model_.figures(); ++c) {
      auto* box = new QCheckBox(QString("Cột %1").arg(c), columns);
      box->setObjectName(QString("column%1CheckBox").arg(c));
      box->setChecked(model_.chosen(c));
      connect(box, &QCheckBox::toggled, this, [this, c](bool on) { model_.set_chosen(c, on); });
      // Ten boxes to a row, counted from 0: column 10 lands in row 0, place 9, and column 11 in
      // row 1, place 0.
      grid->addWidget(box, (c - 1) / kPerRow, (c - 1) % kPerRow);
    }
    layout->addWidget(columns);

    auto* buttons = new QHBoxLayout;
    // The ampersand falls before the caption's digit, which makes Alt+1 the access key.
    auto* agree = new QPushButton("&" + ui::to_qstring(CompareDialogModel::kAgree), this);
    agree->setObjectName("agreePushButton");
    agree->setDefault(true);
    connect(agree, &QPushButton::clicked, this, [this] {
      model_.agree();
      // After a refusal the model is not closed, and the window stays open with its choices for
      // correction.
      if (model_.closed()) QDialog::accept();
    });
    auto* leave = new QPushButton("&" + ui::to_qstring(CompareDialogModel::kLeave), this);
    leave->setObjectName("leavePushButton");
    connect(leave, &QPushButton::clicked, this, [this] { reject(); });
    buttons->addStretch();
    buttons->addWidget(agree);
    buttons->addWidget(leave);
    layout->addLayout(buttons);
  }

  // Escape and the window's close box compare nothing.
  void reject() override {
    // The model is told before the window ends, since QDialog::reject alone would leave closed()
    // false.
    model_.leave();
    QDialog::reject();
  }

 private:
  CompareDialogModel& model_;
};

}  // namespace

ui::ViewEntry compare_dialog_view() {
  return ui::view_of<CompareDialogView, CompareDialogModel>();
}

}  // namespace th::output
