#pragma once
// The browse commands of forms 01A, 01B, 07 and 09: the duplicates, or every
// record, in an editable window; afterwards the records marked there are
// removed and the codes normalised. Form 01C browses every record, by unit
// and line.
#include "platform/ui/ui.h"
#include "session/context.h"

namespace th::checking {

/// "2. Hiệu chỉnh bản ghi lặp": the records with the duplicate mark, after a
/// duplicate pass written to the file.
void hieuchinh_banghi_lap(session::Context& ctx, ui::Ui& ui);

/// "3. Hiệu chỉnh mọi bản ghi": every record.
void hieuchinh_moi_banghi(session::Context& ctx, ui::Ui& ui);

/// "3. Hiệu chỉnh mọi bản ghi" of main01c: every record in the order of the
/// trimmed unit followed by the trimmed line; afterwards the marked records
/// are removed and a unit code or line number of one character gets a
/// leading "0" in every record.
void hieuchinh_moi_banghi_01c(session::Context& ctx, ui::Ui& ui);

}  // namespace th::checking
