// The view of the relation dialog: two buttons over RelationDialogModel.
#include "checking/relation_dialog_view.h"

#include <QDialog>
#include <QHBoxLayout>
#include <QPushButton>

#include "checking/relation_dialog_model.h"
#include "platform/ui/qt_strings.h"

namespace th::checking {

namespace {

class RelationDialogView : public QDialog {
 public:
  RelationDialogView(RelationDialogModel& model, QWidget* parent) : QDialog(parent), model_(model) {
    setWindowTitle(ui::to_qstring(RelationDialogModel::kTitle));
    // Wide enough for its caption in the title bar.
    setMinimumWidth(fontMetrics().averageCharWidth() * 45);
    auto* layout = new QHBoxLayout(this);
    auto* leave = button(RelationDialogModel::kLeave, RelationDialogModel::kLeaveTip,
                         "leavePushButton", [this] { model_.press_leave(); });
    auto* print = button(RelationDialogModel::kPrint, RelationDialogModel::kPrintTip,
                         "printPushButton", [this] { model_.press_print(); });
    print->setDefault(true);
    layout->addWidget(leave);
    layout->addWidget(print);
  }

  // Escape and the window's close box leave like "0. Thoát ".
  void reject() override {
    model_.press_leave();
    QDialog::reject();
  }

 private:
  // A button whose leading digit is its access key.
  template <class Press>
  QPushButton* button(const char* caption, const char* tip, const char* name, Press press) {
    auto* b = new QPushButton("&" + ui::to_qstring(caption), this);
    b->setObjectName(name);
    b->setToolTip(ui::to_qstring(tip));
    connect(b, &QPushButton::clicked, this, [this, press] {
      // Nothing may escape into Qt's event loop: the command rethrows it.
      try {
        press();
      } catch (...) {
        model_.fail(std::current_exception());
      }
      if (model_.closed()) QDialog::accept();
    });
    return b;
  }

  RelationDialogModel& model_;
};

}  // namespace

ui::ViewEntry relation_dialog_view() {
  return ui::view_of<RelationDialogView, RelationDialogModel>();
}

}  // namespace th::checking
