#pragma once
// The menu command "1. Cập nhật biểu mẫu, xem, sửa" of main01c: keying the
// records of form 01C, one per unit and line, into the data file of the
// period, then padding the unit codes of the whole file.
#include "platform/ui/ui.h"
#include "session/context.h"

namespace th::entry {

/// Sets up the working files, ends the program when the template C.dbf is
/// missing ("Không có tệp: " + path + "!"), creates a missing data file from
/// it, runs the line entry dialog and then hople_madv_a1. A table that cannot
/// be read or created throws dbf::Error naming it.
void capnhat_01c(session::Context& ctx, ui::Ui& ui);

/// The context line of the line entry dialog: "Cập nhật biểu 1C -  Thống kê:  6/09".
std::string entry_context_line_01c(const session::Context& ctx);

}  // namespace th::entry
