#pragma once
// The three total commands of the form-family menus: each sets up the working
// files at the district level, names its heading and spreadsheet, and runs
// the total module of the current form.
#include "platform/ui/ui.h"
#include "session/context.h"

namespace th::output {

/// "1. In tổng hợp theo điều luật".
void in_tonghop_dieuluat(session::Context& ctx, ui::Ui& ui);
/// "2. In tổng hợp theo chương điều luật".
void in_tonghop_chuong(session::Context& ctx, ui::Ui& ui);
/// "3. In tổng hợp theo nhóm điều luật".
void in_tonghop_nhom(session::Context& ctx, ui::Ui& ui);

}  // namespace th::output
