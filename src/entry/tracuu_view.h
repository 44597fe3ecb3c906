#pragma once
// The view of the code lookup "tracuu": the two-column list of TracuuModel's
// rows; Enter or a double click confirms a row.
#include <QDialog>

#include "entry/tracuu_model.h"

class QTreeWidget;

namespace th::entry {

class TracuuView : public QDialog {
 public:
  /// Builds the list over model, kept above other windows.
  TracuuView(TracuuModel& model, QWidget* parent);

 protected:
  bool eventFilter(QObject* watched, QEvent* event) override;

 private:
  void confirm(int row);

  TracuuModel& model_;
  QTreeWidget* list_ = nullptr;
};

}  // namespace th::entry
