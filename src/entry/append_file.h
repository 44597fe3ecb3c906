#pragma once
// "Bổ sung từ tệp khác": every record of a table the user picks appended to
// the data file of the period, fields matched by name, then the codes of the
// whole file normalised. The append and its normalisation are one write of
// the file: after a failure or a kill at any moment it holds the old records,
// or the old and the new ones all normalised.
#include "platform/ui/ui.h"
#include "session/context.h"
#include "tables/forms.h"

namespace th::entry {

/// Creates the data file from the form's template when missing, names it,
/// lets the user pick the source, refuses what cannot be appended (naming
/// the source and what is wrong with it), shows the exchange check and
/// appends the source's records not marked for deletion. The normalisation
/// of the form's kind then runs over the whole file, picked source or not,
/// and the file is written once. True when records were appended (the
/// closing message was shown).
bool prg_appenfile2(session::Context& ctx, ui::Ui& ui);

/// Creates the data file tepdulieu from the form's own template when it is
/// missing; a failure throws dbf::Error naming it.
void create_data_file(const session::Context& ctx, const tables::Form& form);

/// "3. Bổ sung từ tệp khác" of forms 01A, 01B, 07 and 09, and "4. Bổ sung
/// từ tệp khác" of form 01C: the working files of the district level, then
/// prg_appenfile2. The one entry point of the command, for the menus and
/// tonghop-cli alike.
void bosung_tep_khac(session::Context& ctx, ui::Ui& ui);

}  // namespace th::entry
