#pragma once
// The view of BrowseModel.
#include "platform/ui/qt_view_table.h"

namespace th::checking {

/// The view of BrowseModel in the program's view table.
ui::ViewEntry browse_view();

}  // namespace th::checking
