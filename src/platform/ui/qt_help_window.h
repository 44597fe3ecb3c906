#pragma once
// The help viewer: the help file (an HTML page) in a window of its own that
// stays open beside the menus, with a few lines about the program at its end.
#include <QTextBrowser>

namespace th::ui {

class QtHelpWindow : public QTextBrowser {
  Q_OBJECT
 public:
  /// parent: the main window; the help window is a window of its own all the same.
  explicit QtHelpWindow(QWidget* parent);

  /// Shows file at its top and brings the window to the front, at a readable
  /// size over the middle of the main window the first time; false when the
  /// file cannot be read.
  bool open(const QString& file);
  /// A line for the closing section "Giới thiệu", e.g. where C:\huyen is; empty for none.
  void set_about(const QString& line) { about_line_ = line; }

 private:
  void add_about();
  void place();

  QString about_line_;
  bool placed_ = false;
};

}  // namespace th::ui
