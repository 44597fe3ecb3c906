#pragma once
// The view of the viewer of the history of changes: the filters, the grid of
// entries and the buttons.
#include <QDialog>

#include "entry/history_dialog_model.h"
#include "platform/ui/qt_view_table.h"

class QLineEdit;
class QTableWidget;

namespace th::entry {

class HistoryDialogView : public QDialog {
  Q_OBJECT
 public:
  HistoryDialogView(HistoryDialogModel& model, QWidget* parent);

 private:
  void show_rows();

  HistoryDialogModel& model_;
  std::vector<QLineEdit*> filters_;
  QTableWidget* grid_;
};

/// The view of HistoryDialogModel in the program's view table.
ui::ViewEntry history_dialog_view();

}  // namespace th::entry
