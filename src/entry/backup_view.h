#pragma once
// The view of the backup dialog: the folder box and its three buttons.
#include <QDialog>

#include "entry/backup_model.h"
#include "platform/ui/qt_view_table.h"

class QLineEdit;

namespace th::entry {

class BackupView : public QDialog {
  Q_OBJECT
 public:
  BackupView(BackupModel& model, QWidget* parent);

 private:
  BackupModel& model_;
  QLineEdit* folder_;
};

/// The view of BackupModel in the program's view table.
ui::ViewEntry backup_view();

}  // namespace th::entry
