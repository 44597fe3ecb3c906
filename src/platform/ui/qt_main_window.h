#pragma once
// The main window of tonghop: the menu bar of the moment, the background with
// its picture and title line, and the wait notice.
#include <QMainWindow>

namespace th::ui {

class QtBackground;
class QtWaitNotice;

class QtMainWindow : public QMainWindow {
  Q_OBJECT
 public:
  /// The window with the default title and an empty menu bar.
  explicit QtMainWindow(QWidget* parent = nullptr);

  /// The title the platform gives the window: the application's display name.
  static QString default_title();

  /// The central area holding the picture and the title line.
  QtBackground& background() const { return *background_; }
  /// The notice of wait messages.
  QtWaitNotice& wait_notice() const { return *wait_notice_; }

 private:
  QtBackground* background_;
  QtWaitNotice* wait_notice_;
};

}  // namespace th::ui
