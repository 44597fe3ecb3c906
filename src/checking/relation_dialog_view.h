#pragma once
// The view of the relation dialog frmkdongqhe_01a_01b.
#include "platform/ui/qt_view_table.h"

namespace th::checking {

/// The view of RelationDialogModel in the program's view table.
ui::ViewEntry relation_dialog_view();

}  // namespace th::checking
