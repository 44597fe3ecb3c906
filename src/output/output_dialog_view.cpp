// The view of the four output dialogs: a thin window over OutputDialog, which
// decides what every option and button does.
#include <QButtonGroup>
#include <QDialog>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QRadioButton>
#include <QVBoxLayout>

#include "output/output_dialog.h"
#include "output/output_dialog_view.h"
#include "platform/ui/qt_strings.h"

namespace th::output {

namespace {

// The option's text with Qt's mnemonic mark before its access key.
QString caption_of(const OutputOption& option) {
  if (option.access_key.empty())
    return ui::to_qstring(option.text).replace(u'&', QStringLiteral("&&"));
  return ui::with_access_key(option.text, option.access_key.front());
}

const char* object_name(OutputAction action) {
  switch (action) {
    case OutputAction::Preview:
      return "previewRadioButton";
    case OutputAction::Print:
      return "printRadioButton";
    case OutputAction::Export:
      break;
  }
  return "exportRadioButton";
}

class OutputDialogView : public QDialog {
 public:
  OutputDialogView(OutputDialog& model, QWidget* parent) : QDialog(parent), model_(model) {
    setWindowTitle(ui::to_qstring(model_.caption()));
    // Wide enough for its caption in the title bar and for its two buttons side by side.
    setMinimumWidth(fontMetrics().averageCharWidth() * 38);
    auto* layout = new QVBoxLayout(this);

    auto* prompt = new QLabel(ui::to_qstring(model_.prompt()), this);
    prompt->setObjectName("promptLabel");
    layout->addWidget(prompt);
    auto* heading = new QLabel(ui::to_qstring(model_.label()), this);
    heading->setObjectName("headingLabel");
    layout->addWidget(heading);

    auto* options = new QButtonGroup(this);
    for (const auto& option : model_.options()) {
      auto* radio = new QRadioButton(caption_of(option), this);
      radio->setObjectName(object_name(option.action));
      radio->setChecked(option.action == model_.selected());
      const OutputAction action = option.action;
      connect(radio, &QRadioButton::toggled, this, [this, action](bool on) {
        if (on) model_.select(action);
      });
      options->addButton(radio);
      layout->addWidget(radio);
    }

    auto* buttons = new QHBoxLayout;
    auto* accept = new QPushButton(ui::with_access_key(buttons::accept, '1'), this);
    accept->setObjectName("acceptPushButton");
    accept->setToolTip(ui::to_qstring(buttons::accept_tip));
    accept->setDefault(true);
    connect(accept, &QPushButton::clicked, this, [this] {
      model_.accept();
      if (model_.closed()) QDialog::accept();
    });
    auto* leave = new QPushButton(ui::with_access_key(buttons::leave, '0'), this);
    leave->setObjectName("leavePushButton");
    leave->setToolTip(ui::to_qstring(buttons::leave_tip));
    connect(leave, &QPushButton::clicked, this, [this] {
      model_.leave();
      QDialog::accept();
    });
    buttons->addWidget(accept);
    buttons->addWidget(leave);
    layout->addLayout(buttons);
  }

  // Escape and the window's close box leave the dialog like "0. Thoát".
  void reject() override {
    model_.leave();
    QDialog::reject();
  }

 private:
  OutputDialog& model_;
};

}  // namespace

ui::ViewEntry output_dialog_view() {
  return ui::view_of<OutputDialogView, OutputDialog>();
}

}  // namespace th::output
