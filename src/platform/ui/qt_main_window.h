#pragma once
// The main window of tonghop: the menu bar of the moment, the background with
// its picture and title line, the wait notice, and a status line that tells
// where C:\huyen is on this machine.
#include <QMainWindow>

namespace th::ui {

class QtBackground;
class QtWaitNotice;

class QtMainWindow : public QMainWindow {
  Q_OBJECT
 public:
  /// The window with the default title and an empty menu bar.
  explicit QtMainWindow(QWidget* parent = nullptr);

  /// The program's name, "Tổng hợp thống kê": the window's title before a
  /// form is chosen and the title of every message box that names none.
  static QString default_title();

  /// The central area holding the picture and the title line.
  QtBackground& background() const { return *background_; }
  /// The notice of wait messages.
  QtWaitNotice& wait_notice() const { return *wait_notice_; }

  /// Shows note ("C:\huyen = /home/u/huyen") in the status line; empty hides the line.
  void set_root_note(const QString& note);
  /// The note of the status line; empty when there is none.
  const QString& root_note() const { return root_note_; }

 private:
  QtBackground* background_;
  QtWaitNotice* wait_notice_;
  QString root_note_;
};

}  // namespace th::ui
