/*
 * Paints a stretched picture and, above it, one centred line of text on a coloured band. The
 * setters only store their value and ask for a repaint; the band is worked out anew at each paint
 * from the current size, so resizing needs no extra code.
 */
#include "platform/ui/qt_background.h"

#include <QFontMetrics>
#include <QGuiApplication>
#include <QPainter>
#include <QScreen>
#include <algorithm>

namespace th::ui {

namespace {

// The classic white-on-cyan of a text screen: white reads well on the dark
// cyan, where it would vanish on the bright one.
const QColor kBandColor(0, 128, 128);
constexpr int kBandPadding = 6;  // pixels left and right of the text

int screen_height(const QWidget& widget) {
  // Without any screen the height is 0, and title_line_row then picks the middle row of the
  // window.
  const QScreen* screen = widget.screen() ? widget.screen() : QGuiApplication::primaryScreen();
  return screen ? screen->geometry().height() : 0;
}

}  // namespace

QFont title_line_font() {
  QFont font(QStringLiteral("DejaVu Serif"));
  font.setStyleHint(QFont::Serif);
  font.setPointSize(20);
  return font;
}

int title_line_row(int window_rows, int screen_lines) {
  // With 40 window rows and 20 screen lines the row is 10; with 10 and 26 the half is -8, raised
  // to 0.
  return std::max(0, (window_rows - screen_lines) / 2);
}

QtBackground::QtBackground(QWidget* parent) : QWidget(parent) {
  setObjectName(QStringLiteral("backgroundWidget"));
  setAutoFillBackground(true);
}

void QtBackground::set_picture(const QString& file) {
  // A file that cannot be loaded gives a null pixmap, which paintEvent skips.
  picture_ = file.isEmpty() ? QPixmap() : QPixmap(file);
  update();
}

void QtBackground::set_title_line(const QString& text) {
  title_line_ = text;
  update();
}

QRect QtBackground::title_line_rect() const {
  if (title_line_.isEmpty()) return {};
  // Rows are counted in the widget's own font, while the screen's lines are counted in the larger
  // title font.
  const int row_height = fontMetrics().lineSpacing();
  const QFontMetrics title_metrics(title_line_font(), this);
  const int row =
      title_line_row(height() / row_height, screen_height(*this) / title_metrics.lineSpacing());
  const int band_width = title_metrics.horizontalAdvance(title_line_) + 2 * kBandPadding;
  // A band wider than the widget gets a negative left edge, so both of its ends are cut off
  // equally.
  return QRect((width() - band_width) / 2, row * row_height, band_width, title_metrics.height());
}

void QtBackground::paintEvent(QPaintEvent*) {
  QPainter painter(this);
  if (!picture_.isNull()) painter.drawPixmap(rect(), picture_);
  const QRect band = title_line_rect();
  if (band.isEmpty()) return;
  painter.fillRect(band, kBandColor);
  painter.setFont(title_line_font());
  painter.setPen(Qt::white);
  painter.drawText(band, Qt::AlignCenter | Qt::TextSingleLine, title_line_);
}

}  // namespace th::ui
