#include "platform/ui/qt_main_window.h"

#include <QGuiApplication>
#include <QMenuBar>

#include "platform/ui/qt_background.h"
#include "platform/ui/qt_wait_notice.h"

namespace th::ui {

QtMainWindow::QtMainWindow(QWidget* parent)
    : QMainWindow(parent),
      background_(new QtBackground(this)),
      wait_notice_(new QtWaitNotice(background_)) {
  setObjectName(QStringLiteral("mainWindow"));
  setCentralWidget(background_);
  setWindowTitle(default_title());
  menuBar();  // an empty bar from the start, so the window does not jump when menus come
}

QString QtMainWindow::default_title() {
  return QGuiApplication::applicationDisplayName();
}

}  // namespace th::ui
