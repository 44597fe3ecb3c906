#pragma once
// The view of the question "Lý do bỏ qua lỗi:": one line and two buttons.
#include <QDialog>

#include "checking/skip_reason.h"
#include "platform/ui/qt_view_table.h"

namespace th::checking {

class SkipReasonView : public QDialog {
  Q_OBJECT
 public:
  SkipReasonView(SkipReasonModel& model, QWidget* parent);
};

/// The view of SkipReasonModel in the program's view table.
ui::ViewEntry skip_reason_view();

}  // namespace th::checking
