#pragma once
// "Bổ sung từ tệp khác": every record of a table the user picks appended to
// the data file of the period, fields matched by name, then the codes of the
// whole file normalised. The append is all or nothing.
#include "platform/ui/ui.h"
#include "session/context.h"

namespace th::entry {

/// Creates the data file from the form's template when missing, names it,
/// lets the user pick the source, refuses what cannot be appended, shows the
/// exchange check and appends the source's records not marked for deletion.
/// True when records were appended (the closing message was shown).
bool prg_appenfile2(session::Context& ctx, ui::Ui& ui);

/// "3. Bổ sung từ tệp khác" of forms 01A, 01B, 07 and 09, and its "4." of
/// form 01C (bosung_tep_khac_01c): the append, then the form's normaliser.
void bosung_tep_khac(session::Context& ctx, ui::Ui& ui);

}  // namespace th::entry
