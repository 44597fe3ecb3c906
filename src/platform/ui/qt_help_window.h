#pragma once
// The help viewer: the help file (an HTML page) in a window of its own that
// stays open beside the menus.
#include <QTextBrowser>

namespace th::ui {

class QtHelpWindow : public QTextBrowser {
  Q_OBJECT
 public:
  /// parent: the main window; the help window is a window of its own all the same.
  explicit QtHelpWindow(QWidget* parent);

  /// Shows file at its top and brings the window to the front; false when it cannot be read.
  bool open(const QString& file);
};

}  // namespace th::ui
