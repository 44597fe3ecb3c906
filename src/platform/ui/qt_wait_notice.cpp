#include "platform/ui/qt_wait_notice.h"

#include <QCoreApplication>
#include <QEvent>

namespace th::ui {

namespace {
constexpr int kMargin = 8;  // pixels from the window's edges
}

QtWaitNotice::QtWaitNotice(QWidget* parent) : QLabel(parent) {
  setObjectName(QStringLiteral("waitNoticeLabel"));
  setFrameStyle(QFrame::Box | QFrame::Plain);
  setMargin(6);
  setAutoFillBackground(true);
  setBackgroundRole(QPalette::ToolTipBase);
  setForegroundRole(QPalette::ToolTipText);
  setTextFormat(Qt::PlainText);
  timeout_.setSingleShot(true);
  connect(&timeout_, &QTimer::timeout, this, &QtWaitNotice::dismiss);
  parent->installEventFilter(this);
  hide();
}

void QtWaitNotice::show_notice(const QString& text, double seconds) {
  setText(text);
  adjustSize();
  place();
  raise();
  show();
  qApp->installEventFilter(this);
  if (seconds > 0)
    timeout_.start(static_cast<int>(seconds * 1000));
  else
    timeout_.stop();
}

void QtWaitNotice::place() {
  move(parentWidget()->width() - width() - kMargin, kMargin);
}

bool QtWaitNotice::eventFilter(QObject* watched, QEvent* event) {
  if (watched == parentWidget() && event->type() == QEvent::Resize) place();
  // A key travels through several objects; the first sighting hides the
  // notice and the key goes on to whoever wanted it.
  if (event->type() == QEvent::KeyPress || event->type() == QEvent::ShortcutOverride) dismiss();
  return QLabel::eventFilter(watched, event);
}

void QtWaitNotice::dismiss() {
  timeout_.stop();
  qApp->removeEventFilter(this);
  hide();
}

}  // namespace th::ui
