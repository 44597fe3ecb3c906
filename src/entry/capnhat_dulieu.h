#pragma once
// The menu command "1. Cập nhật dữ liệu" of main01ab and main07_09: keying
// the records of forms 01A, 01B, 07 and 09 into the data file of the period,
// then bringing the codes of the whole file into one form.
#include "platform/ui/ui.h"
#include "session/context.h"

namespace th::entry {

/// Sets up the working files, creates a missing data file from A.dbf, runs
/// the article entry dialog, pads one-character unit codes and runs
/// hople_madvmadl. Shows no message of its own; a table that cannot be read
/// or created throws dbf::Error naming it.
void capnhat_dulieu(session::Context& ctx, ui::Ui& ui);

/// The context line of the entry dialog: "Cập nhật biểu 01A -  Thống kê:  6/09".
std::string entry_context_line(const session::Context& ctx);

}  // namespace th::entry
