#pragma once
// The view of the consolidation's list frm_bosung_nhieutep.
#include "platform/ui/qt_view_table.h"

namespace th::entry {

/// The view of ConsolidateModel in the program's view table.
ui::ViewEntry consolidate_view();

}  // namespace th::entry
