/*
 * Runs the history viewer and gives it a callback that outputs a set of entries. The callback
 * writes them to LichSu.dbf, opens that file read-only and runs the A4 dialog over it; a failure
 * on the way shows a stop box and returns to the viewer.
 */
#include "shell/history_command.h"

#include "entry/history_dialog_model.h"
#include "output/output_dialog.h"
#include "session/change_history.h"
#include "session/history_table.h"

namespace th::shell {

void lichsu_suadoi(session::Context& ctx, ui::Ui& ui) {
  // Captures ctx and ui by reference, which holds because the viewer is a local that ends before
  // they do.
  const auto output = [&](const std::vector<history::Entry>& rows) {
    // The entries shown become the current table of the output dialog, a
    // working table of the program's own that no office receives.
    const session::LogicalPath table_path = ctx.paths.pdata_program / "LichSu.dbf";
    auto host = ctx.fs.host(table_path);
    if (!host) {
      ui.stop_box(host.error());
      return;
    }
    // A copy, so that replacing each command by its shown text leaves the caller's entries alone.
    std::vector<history::Entry> shown = rows;
    for (auto& e : shown) e.command = session::shown_command(e);
    if (const Status written = session::write_history_table(*host, shown); !written) {
      ui.stop_box("Không ghi được tệp " + table_path.str() + "!");
      return;
    }
    auto table = dbf::Table::open(*host, dbf::Mode::ReadOnly);
    if (!table) {
      ui.stop_box("Không đọc được tệp " + table_path.str() + "!");
      return;
    }
    ctx.ketquaxls = (ctx.paths.pxls / "LichSu").str();
    auto dialog = output::OutputDialog::xem_in_a4_excel(ctx, ui, *table, dbf::natural_order(*table),
                                                        "rptLichSu", "Lịch sử sửa đổi");
    ui.run_dialog(dialog);
  };
  entry::HistoryDialogModel viewer(ctx, ui, output);
  ui.run_dialog(viewer);
}

}  // namespace th::shell
