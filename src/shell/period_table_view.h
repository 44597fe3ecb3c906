#pragma once
// The view of the period table dialog: five boxes over the period shown and
// the buttons "<", ">" and "Ghi lại, Thoát".
#include <QDialog>
#include <array>

#include "platform/ui/qt_view_table.h"
#include "shell/period_table_model.h"

class QLabel;
class QLineEdit;

namespace th::shell {

class PeriodTableView : public QDialog {
  Q_OBJECT
 public:
  PeriodTableView(PeriodTableModel& model, QWidget* parent);

 protected:
  /// Esc and the close box leave as "Ghi lại, Thoát" does: edits are written already.
  void reject() override;

 private:
  void refresh();
  void after_move();

  PeriodTableModel& model_;
  std::array<QLineEdit*, PeriodTableModel::kBoxes> boxes_{};
  QLabel* status_ = nullptr;
};

/// The view of PeriodTableModel in the program's view table.
ui::ViewEntry period_table_view();

}  // namespace th::shell
