#include "platform/ui/qt_wait_notice.h"

#include <QCoreApplication>
#include <QEvent>
#include <algorithm>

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

// Beside the box the notice speaks of (the one with the focus), to its right
// or else under it, so that it covers neither the box nor the window's
// heading; at the top right corner of a window without such a box.
void QtWaitNotice::place() {
  QWidget* window = parentWidget();
  const QWidget* box = window->focusWidget();
  QPoint at(window->width() - width() - kMargin, kMargin);
  if (box && box != window && window->isAncestorOf(box)) {
    const QRect r(box->mapTo(window, QPoint(0, 0)), box->size());
    at = QPoint(r.right() + kMargin, r.center().y() - height() / 2);
    if (at.x() + width() > window->width() - kMargin) at = QPoint(r.left(), r.bottom() + kMargin);
  }
  at.setX(std::clamp(at.x(), 0, std::max(0, window->width() - width())));
  at.setY(std::clamp(at.y(), 0, std::max(0, window->height() - height())));
  move(at);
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
