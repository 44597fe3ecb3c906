#include "platform/ui/qt_main_window.h"

#include <QLabel>
#include <QMenuBar>
#include <QStatusBar>

#include "platform/ui/qt_background.h"
#include "platform/ui/qt_wait_notice.h"

namespace th::ui {

// The notice is built from background_, which therefore has to stay declared before wait_notice_.
QtMainWindow::QtMainWindow(QWidget* parent)
    : QMainWindow(parent),
      background_(new QtBackground(this)),
      wait_notice_(new QtWaitNotice(background_)) {
  setObjectName(QStringLiteral("mainWindow"));
  setCentralWidget(background_);
  setWindowTitle(default_title());
  menuBar();  // an empty bar from the start, so the window does not jump when menus come
}

void QtMainWindow::set_root_note(const QString& note) {
  root_note_ = note;
  // The label is looked up by its object name, so later calls reuse the one made by the first.
  auto* label = statusBar()->findChild<QLabel*>(QStringLiteral("rootNoteLabel"));
  if (!label) {
    label = new QLabel(statusBar());
    label->setObjectName(QStringLiteral("rootNoteLabel"));
    label->setTextInteractionFlags(Qt::TextSelectableByMouse);
    statusBar()->addWidget(label);
  }
  label->setText(note);
  statusBar()->setVisible(!note.isEmpty());
}

QString QtMainWindow::default_title() {
  return QStringLiteral("Tổng hợp thống kê");
}

}  // namespace th::ui
