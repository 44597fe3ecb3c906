#pragma once
// The view of the selection dialog "batdau": forwards choices to BatdauModel
// and shows its state.
#include <QDialog>

#include "platform/ui/qt_view_table.h"
#include "shell/batdau_model.h"

class QComboBox;
class QLabel;
class QSpinBox;

namespace th::shell {

class BatdauView : public QDialog {
 public:
  /// Builds the dialog over model, centred on parent.
  BatdauView(BatdauModel& model, QWidget* parent);

 private:
  void press_continue();
  void press_exit();

  BatdauModel& model_;
  QComboBox* month_ = nullptr;
  QSpinBox* year_ = nullptr;
  QComboBox* form_ = nullptr;
};

/// The view of BatdauModel in the program's view table.
ui::ViewEntry batdau_view();

}  // namespace th::shell
