#pragma once
// "Bổ sung nhiều tệp" of the form-family menus, beside "Bổ sung từ tệp khác".
#include "platform/ui/ui.h"
#include "session/context.h"

namespace th::shell {

/// The working files of the district level; the folder; the list of its
/// files with what their checks found; the one write of those the user
/// accepts with the normalisation; then the summary, one row per file, in
/// the A3 dialog (layout Bosung_nhieutep, spreadsheet ketquaxls + "_BS.xls").
void bosung_nhieu_tep(session::Context& ctx, ui::Ui& ui);

}  // namespace th::shell
