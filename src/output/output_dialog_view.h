#pragma once
// The view of OutputDialog.
#include "platform/ui/qt_view_table.h"

namespace th::output {

/// The view of OutputDialog in the program's view table.
ui::ViewEntry output_dialog_view();

}  // namespace th::output
