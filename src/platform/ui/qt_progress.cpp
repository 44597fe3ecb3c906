#include "platform/ui/qt_progress.h"

#include <QApplication>
#include <QLabel>

#include "platform/ui/qt_strings.h"

namespace th::ui {

namespace {

constexpr int kSteps = 1000;

// 1000000 as "1 000 000", as the figures of the system are shown.
QString grouped(std::uint64_t n) {
  QString digits = QString::number(n);
  for (qsizetype at = digits.size() - 3; at > 0; at -= 3) digits.insert(at, QChar(' '));
  return digits;
}

}  // namespace

QtProgress::QtProgress(QWidget* parent, QString title) : parent_(parent), title_(std::move(title)) {
  since_start_.start();
}

QtProgress::~QtProgress() {
  delete dialog_;
}

bool QtProgress::advance(std::string_view step, std::uint64_t done, std::uint64_t all) {
  if (!dialog_) {
    if (since_start_.elapsed() < kShowAfterMs) return true;
    dialog_ = new QProgressDialog(parent_);
    dialog_->setObjectName("progressDialog");
    dialog_->setWindowTitle(title_);
    dialog_->setCancelButtonText(QStringLiteral("Hủy bỏ"));
    dialog_->setWindowModality(Qt::ApplicationModal);
    dialog_->setRange(0, kSteps);
    dialog_->setMinimumDuration(0);
    dialog_->setAutoClose(false);
    dialog_->setAutoReset(false);
    dialog_->setMinimumWidth(dialog_->fontMetrics().averageCharWidth() * 52);
    dialog_->show();
    since_events_.invalidate();
  }
  // Drawn a few times a second: the work calls far more often.
  if (!since_events_.isValid() || since_events_.elapsed() >= kEventsEveryMs) {
    dialog_->setLabelText(to_qstring(step) + "\n" + grouped(done) + " / " + grouped(all) +
                          QStringLiteral(" bản ghi"));
    dialog_->setValue(all ? static_cast<int>(done * kSteps / all) : 0);
    // The dialog is modal: the events handed out here reach it alone.
    QApplication::processEvents();
    since_events_.start();
  }
  return !dialog_->wasCanceled();
}

}  // namespace th::ui
