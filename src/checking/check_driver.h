#pragma once
// The menu command "1. Kiểm tra, Hiệu chỉnh bản ghi có lỗi" of forms 01A,
// 01B, 07 and 09, and its 01C twin: the check driver runs again and again
// (check passes, the check-and-correct dialog, removal of the deleted
// records) until the user leaves, then the codes are normalised.
#include "checking/check_form.h"
#include "platform/ui/ui.h"
#include "session/context.h"

namespace th::checking {

/// The check command. An exit list left over from an earlier command is
/// erased before the first run of the driver. Cancelled in the progress
/// display of its passes, it ends there, the data file as it was before that run.
void kiemtra_hieuchinh(session::Context& ctx, ui::Ui& ui);

/// "2. Kiểm tra theo cột, Hiệu chỉnh bản ghi có lỗi" of main01c: the same
/// with the rules of QT_cot_1C.dbf, the line list and the dialog
/// kt_sua_cot_1c, chitieu2 "STT.Dòng" while it runs, then hople_madv_a1.
void kiemtra_cot_01c(session::Context& ctx, ui::Ui& ui);

/// One run of the driver: both passes, the dialog of the form, then the
/// records marked for deletion removed (after the twin adjustment) and those
/// of the exit list. Leaves thoat as the dialog set it (set for an empty file);
/// ui::Cancelled when the person cancels the passes.
void run_check_driver(session::Context& ctx, ui::Ui& ui, const tables::Form& form);

}  // namespace th::checking
