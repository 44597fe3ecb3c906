#pragma once
// The push buttons of the system's dialogs: named for the tests and screen
// readers, and never the default button, so that Enter in a box keys the box
// rather than pressing whichever button had the focus last.
class QPushButton;
class QWidget;

namespace th::ui {

/// A button captioned text (UTF-8), object name name, with tip as its tool
/// tip when given.
QPushButton* dialog_button(const char* text, const char* name, QWidget* parent,
                           const char* tip = nullptr);

}  // namespace th::ui
