#pragma once
// The file-open dialog of the program: Qt's own dialog, in detail view, its
// columns as wide as the names and dates in them, dates written day/month/year.
#include <QFileDialog>

namespace th::ui {

/// Sets dialog up as the program's file choice: detail view, the date
/// column in dd/MM/yyyy HH:mm, the columns sized to their content, and a
/// size that shows them.
void prepare_file_dialog(QFileDialog& dialog);

}  // namespace th::ui
