#pragma once
// The view of the 4A import dialog nhapfile4a.
#include "platform/ui/qt_view_table.h"

namespace th::output {

/// The view of Nhapfile4aModel in the program's view table.
ui::ViewEntry nhapfile4a_view();

}  // namespace th::output
