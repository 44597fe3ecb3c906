#pragma once
// The progress of long work in the window: a modal progress dialog with the
// step, the records done of all and a cancel button. It appears only once the
// work has taken half a second, so that short work passes without a flicker,
// and until then the work runs without handing control to the event loop.
#include <QElapsedTimer>
#include <QPointer>
#include <QProgressDialog>
#include <QString>

#include "platform/ui/ui.h"

namespace th::ui {

class QtProgress : public Progress {
 public:
  /// Progress of work titled title over parent (the main window).
  QtProgress(QWidget* parent, QString title);
  ~QtProgress() override;

  bool advance(std::string_view step, std::uint64_t done, std::uint64_t all) override;

  /// How long the work runs before the dialog appears.
  static constexpr int kShowAfterMs = 500;
  /// How often the dialog is drawn and its button looked at while it is shown.
  static constexpr int kEventsEveryMs = 40;

 private:
  QWidget* parent_;
  QString title_;
  QPointer<QProgressDialog> dialog_;
  QElapsedTimer since_start_;
  QElapsedTimer since_events_;
};

}  // namespace th::ui
