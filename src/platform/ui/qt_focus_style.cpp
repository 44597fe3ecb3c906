/*
 * Wraps the application's style to draw a clearer focus mark. Focus rectangles requested through
 * drawPrimitive become the highlight frame, and drawControl adds the cases that need more: check
 * boxes and radio buttons get a changed state, push buttons a frame of their own.
 */
#include "platform/ui/qt_focus_style.h"

#include <QApplication>
#include <QPainter>
#include <QStyleOption>

namespace th::ui {

namespace {

void draw_mark(QPainter& painter, const QRect& rect, const QPalette& palette) {
  painter.save();
  painter.setRenderHint(QPainter::Antialiasing, false);
  // The Active group keeps the colour the same when the window is inactive.
  painter.setPen(QPen(palette.color(QPalette::Active, QPalette::Highlight), 2));
  painter.setBrush(Qt::NoBrush);
  // The two-pixel pen straddles the outline, so one pixel inwards keeps the whole frame inside
  // rect.
  painter.drawRect(rect.adjusted(1, 1, -1, -1));
  painter.restore();
}

}  // namespace

void QtFocusStyle::drawPrimitive(PrimitiveElement element, const QStyleOption* option,
                                 QPainter* painter, const QWidget* widget) const {
  if (element == PE_FrameFocusRect) {
    draw_mark(*painter, option->rect, option->palette);
    return;
  }
  QProxyStyle::drawPrimitive(element, option, painter, widget);
}

void QtFocusStyle::drawControl(ControlElement element, const QStyleOption* option,
                               QPainter* painter, const QWidget* widget) const {
  const bool focused = option->state & State_HasFocus;
  if (focused && (element == CE_RadioButton || element == CE_CheckBox)) {
    // Marked from the start, not only once a key has moved the focus.
    if (const auto* button = qstyleoption_cast<const QStyleOptionButton*>(option)) {
      // The option is const and belongs to the caller, so the extra state goes on a copy.
      QStyleOptionButton marked(*button);
      marked.state |= State_KeyboardFocusChange;
      QProxyStyle::drawControl(element, &marked, painter, widget);
      return;
    }
  }
  QProxyStyle::drawControl(element, option, painter, widget);
  // Inside the button's own frame, which on the default button is darker.
  if (focused && element == CE_PushButton) {
    const int inset = pixelMetric(PM_DefaultFrameWidth, option, widget) + 2;
    draw_mark(*painter, option->rect.adjusted(inset, inset, -inset, -inset), option->palette);
  }
}

void install_focus_style(QApplication& app) {
  // The application takes ownership of the style.
  app.setStyle(new QtFocusStyle);
}

}  // namespace th::ui
