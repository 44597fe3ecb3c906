#pragma once
// The views of every dialog of the window program, for QtUi.
#include "platform/ui/qt_view_table.h"

namespace th::app {

/// One entry per dialog model type.
ui::ViewTable views();

}  // namespace th::app
