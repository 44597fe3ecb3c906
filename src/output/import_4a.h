#pragma once
// The import of the court's form 4A file (first-instance trials), whose
// chapter totals fill two columns of Phần IIIA: the user may replace the 4A
// file of the period by a table chosen from anywhere.
#include <string>
#include <string_view>

#include "platform/ui/ui.h"
#include "session/context.h"

namespace th::output {

/// States of the 4A file the dialog's label tells.
enum class File4A { Missing, Empty, WithRecords };

/// The label of nhapfile4a for the 4A file at path in that state; place is
/// the place word ("Huyện").
std::string nhapfile4a_label(File4A state, std::string_view place, std::string_view path);

/// nhaptepbieu4a: the working files for the level and the current form, the
/// district 4A file (teph_xxst) made the current data file, and the dialog
/// nhapfile4a. On "1. Có nhập" and a table chosen, the 4A file is made anew
/// with the structure of B4A1.dbf and every record of the chosen table,
/// fields matched by name, replacing the old file in one step; a chosen file
/// that cannot be read leaves it as it was, as do "0. Không nhập" and a
/// cancelled choice.
void nhaptepbieu4a(session::Context& ctx, ui::Ui& ui, std::string_view level);

}  // namespace th::output
