#pragma once
// The central area of the main window: the background picture, scaled over
// the whole area, and the title line drawn on it.
#include <QPixmap>
#include <QString>
#include <QWidget>

namespace th::ui {

/// The font of the title line: a Unicode serif face at 20 points.
QFont title_line_font();

/// The text row of the title line: half of the difference between the text
/// rows of the window and the title-font lines that fit into the screen's
/// height. A window too low for that difference gets row 0, so the line stays
/// in sight instead of above the window.
int title_line_row(int window_rows, int screen_lines);

class QtBackground : public QWidget {
  Q_OBJECT
 public:
  /// An empty background: no picture, no title line.
  explicit QtBackground(QWidget* parent = nullptr);

  /// Loads the picture (a .bmp); an empty path or an unreadable file clears it.
  void set_picture(const QString& file);
  /// The title line; empty clears it.
  void set_title_line(const QString& text);
  /// The title line shown.
  const QString& title_line() const { return title_line_; }
  /// Where the band of the title line is drawn at the current size; empty without a line.
  QRect title_line_rect() const;

 protected:
  void paintEvent(QPaintEvent* event) override;

 private:
  QPixmap picture_;
  QString title_line_;
};

}  // namespace th::ui
