#pragma once
// A focus mark a keyboard user sees on every control: the platform's own marks
// are faint (a dotted frame shown only after a key has moved the focus) or, on
// a push button, look like the frame of the default button. This style draws a
// frame of the highlight colour, two pixels wide, on the control with the focus.
#include <QProxyStyle>

class QApplication;

namespace th::ui {

class QtFocusStyle : public QProxyStyle {
 public:
  /// Over the application's default style.
  QtFocusStyle() = default;
  void drawPrimitive(PrimitiveElement element, const QStyleOption* option, QPainter* painter,
                     const QWidget* widget = nullptr) const override;
  void drawControl(ControlElement element, const QStyleOption* option, QPainter* painter,
                   const QWidget* widget = nullptr) const override;
};

/// Makes QtFocusStyle the style of app.
void install_focus_style(QApplication& app);

}  // namespace th::ui
