#pragma once
// The view of the exchange check: its text and the buttons "Đồng ý" and "Thoát".
#include <QDialog>

#include "entry/exchange_check.h"
#include "platform/ui/qt_view_table.h"

namespace th::entry {

class ExchangeCheckView : public QDialog {
  Q_OBJECT
 public:
  ExchangeCheckView(ExchangeConfirmModel& model, QWidget* parent);

 protected:
  /// Esc and the close box answer "Thoát".
  void reject() override;

 private:
  ExchangeConfirmModel& model_;
};

/// The view of ExchangeConfirmModel in the program's view table.
ui::ViewEntry exchange_check_view();

}  // namespace th::entry
