#pragma once
// The view of the code lookup "tracuu": the two-column list of TracuuModel's
// rows, each row's texts asked for as it comes into sight; Enter or a double
// click confirms a row, typing the start of a code goes to its row.
#include <QDialog>

#include "entry/tracuu_model.h"
#include "platform/ui/qt_view_table.h"

class QTreeView;

namespace th::entry {

class TracuuView : public QDialog {
 public:
  /// Builds the list over model, kept above other windows.
  TracuuView(TracuuModel& model, QWidget* parent);

 protected:
  bool eventFilter(QObject* watched, QEvent* event) override;
  /// Opens under the box of the dialog below it, inside the screen.
  void showEvent(QShowEvent* event) override;

 private:
  void confirm(int row);

  TracuuModel& model_;
  QTreeView* list_ = nullptr;
};

/// The view of TracuuModel in the program's view table.
ui::ViewEntry tracuu_view();

}  // namespace th::entry
