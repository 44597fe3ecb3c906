#pragma once
// Leaving a form family and the program: the scratch and derived tables are
// erased, the working context discarded, and what follows entered (the
// selection, the start-up program, or the end).
#include "platform/ui/ui.h"
#include "session/context.h"

namespace th::shell {

/// What thoat_mainsobieu does before the selection: the scratch and derived
/// tables (not MotDV.dbf) erased, the working context discarded, the window
/// given back.
void leave_form_family(session::Context& ctx, ui::Ui& ui);

/// "0. Thoát" of a form-family menu and "1. Chọn: ..." of the system menu:
/// tidies up and enters the period and form selection.
void thoat_mainsobieu(session::Context& ctx, ui::Ui& ui);

/// "0. Thoát" of the selection dialog: copydl on the chosen form's data file,
/// then the start-up program again.
void thoat_mainchinh(session::Context& ctx, ui::Ui& ui);

/// "0. Kết thúc" of the system menu: tidies up, empties DotTKnay.dbf and ends
/// the program.
void thoat(session::Context& ctx, ui::Ui& ui);

/// On leaving a form: a data file of form 07 or 09 is rebuilt with the
/// structure of b7.dbf or b9.dbf; then the scratch table DuLieu.dbf is erased.
void copydl(session::Context& ctx, ui::Ui& ui);

}  // namespace th::shell
