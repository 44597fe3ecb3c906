#pragma once
// The menu commands that open the maintenance of a rule table behind the
// system password. Each sets thoat, tepquitac and loaibieu, then opens the
// password dialog, which opens the maintenance when the password is right.
// None of them runs the working-file set-up.
#include "platform/ui/ui.h"
#include "session/context.h"

namespace th::checking {

/// "1. Công thức kiểm tra của biểu" (01A, 01B) and "3. Công thức kiểm tra
/// biểu" (07, 09): the form's own rule table, loaibieu "Biểu " + the form.
void congthuc_bieu(session::Context& ctx, ui::Ui& ui);

/// "2. Công thức kiểm tra mối quan hệ giữa hai biểu 01A - 01B": QT1A_1B.dbf,
/// loaibieu "Quan hệ biểu 1A & 1B".
void congthuc_quanhe_01a_01b(session::Context& ctx, ui::Ui& ui);

/// "3. Cập nhật công thức kiểm tra" of form 01C: QT_cot_1C.dbf; loaibieu
/// keeps what it holds.
void congthuc_01c(session::Context& ctx, ui::Ui& ui);

}  // namespace th::checking
