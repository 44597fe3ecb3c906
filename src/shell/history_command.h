#pragma once
// "Lịch sử sửa đổi" of the system menu: the viewer of the history of changes
// over every table, printed and exported through the A4 output dialog.
#include "platform/ui/ui.h"
#include "session/context.h"

namespace th::shell {

/// The viewer, its entries printed with the layout rptLichSu or exported
/// to C:\huyen\K362_09\XLS\LichSu.xls.
void lichsu_suadoi(session::Context& ctx, ui::Ui& ui);

}  // namespace th::shell
