#pragma once
// The view of the comparison's dialog frm_sosanh.
#include "platform/ui/qt_view_table.h"

namespace th::output {

/// The view of CompareDialogModel in the program's view table.
ui::ViewEntry compare_dialog_view();

}  // namespace th::output
