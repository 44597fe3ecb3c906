#pragma once
// The frame of the system's dialogs and message boxes: their title and a close
// box. A window manager left to itself gives every window minimise and
// maximise buttons, which a modal dialog has no use for.
class QWidget;

namespace th::ui {

/// Asks for a dialog frame with only a close box; call it before the window is shown.
void close_box_only(QWidget& dialog);

/// Sizes a resizable dialog to chars average characters by lines lines of
/// its font, never beyond the free room of its screen (nor below what its
/// layout needs).
void fit_to_screen(QWidget& dialog, int chars, int lines);

}  // namespace th::ui
