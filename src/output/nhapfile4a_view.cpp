// The view of nhapfile4a: the label of the 4A file's state and two buttons
// over Nhapfile4aModel.
#include "output/nhapfile4a_view.h"

#include <QDialog>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

#include "output/nhapfile4a_model.h"
#include "platform/ui/qt_strings.h"

namespace th::output {

namespace {

class Nhapfile4aView : public QDialog {
 public:
  Nhapfile4aView(Nhapfile4aModel& model, QWidget* parent) : QDialog(parent), model_(model) {
    setWindowTitle(ui::to_qstring(Nhapfile4aModel::kTitle));
    // The caption is a whole question and the label holds a path: the window
    // is wide enough to show both on one line.
    setMinimumWidth(fontMetrics().averageCharWidth() * 80);
    auto* layout = new QVBoxLayout(this);
    auto* label = new QLabel(ui::to_qstring(model_.label()), this);
    label->setObjectName("stateLabel");
    label->setWordWrap(true);
    layout->addWidget(label);
    auto* buttons = new QHBoxLayout;
    auto* import = new QPushButton("&" + ui::to_qstring(Nhapfile4aModel::kImport), this);
    import->setObjectName("importPushButton");
    connect(import, &QPushButton::clicked, this, [this] {
      model_.press_import();
      QDialog::accept();
    });
    auto* skip = new QPushButton("&" + ui::to_qstring(Nhapfile4aModel::kSkip), this);
    skip->setObjectName("skipPushButton");
    skip->setDefault(true);
    connect(skip, &QPushButton::clicked, this, [this] {
      model_.press_skip();
      QDialog::accept();
    });
    buttons->addWidget(import);
    buttons->addWidget(skip);
    layout->addLayout(buttons);
  }

  // Escape and the window's close box import nothing.
  void reject() override {
    model_.press_skip();
    QDialog::reject();
  }

 private:
  Nhapfile4aModel& model_;
};

}  // namespace

ui::ViewEntry nhapfile4a_view() {
  return ui::view_of<Nhapfile4aView, Nhapfile4aModel>();
}

}  // namespace th::output
