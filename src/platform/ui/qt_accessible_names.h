#pragma once
// What a screen reader (NVDA, Orca) reads of a dialog's controls besides
// their names: the tooltips the system gives are their descriptions.
class QWidget;

namespace th::ui {

/// Every control of dialog with a tooltip and no accessible description gets
/// its tooltip as the description; call it before the dialog is shown.
void describe_controls(QWidget& dialog);

}  // namespace th::ui
