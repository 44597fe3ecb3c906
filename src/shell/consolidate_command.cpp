/*
 * Appends the files of a chosen folder to the working data file and shows a summary of them. The
 * folder is surveyed against the open data table, the dialog lets the user agree, and the accepted
 * files are appended before the summary table is written, shown and erased. The early returns all
 * come before the append, so leaving by one adds no rows from the folder.
 */
#include "shell/consolidate_command.h"

#include "entry/append_file.h"
#include "entry/consolidate.h"
#include "output/output_dialog.h"
#include "output/total_command.h"
#include "platform/text/xbase_text.h"
#include "session/khoi_tao_bien.h"
#include "tables/open_table.h"

namespace th::shell {

void bosung_nhieu_tep(session::Context& ctx, ui::Ui& ui) {
  session::khoi_tao_bien(ctx, session::k::chuyen, ctx.sobieu);
  const tables::Form* form = tables::find_form(ctx.sobieu);
  if (!form) return;
  // Only the place where the choice starts; without a host path for pdata an empty path is passed.
  auto start = ctx.fs.host(ctx.pdata);
  const auto folder = ui.choose_folder("Chọn thư mục có các tệp cần bổ sung",
                                       start ? *start : std::filesystem::path());
  if (!folder) return;
  std::error_code ec;
  // With an error code the test gives false instead of throwing, so a folder that cannot be
  // examined gets the same box as a missing one.
  if (!std::filesystem::is_directory(*folder, ec)) {
    ui.stop_box("Không có thư mục " + folder->string() + "!");
    return;
  }
  entry::create_data_file(ctx, *form);
  // The files wait in memory and reach the data file in one rewrite, with
  // the normalisation: a failure or a kill leaves it as it was.
  auto data = tables::open_table_or_throw(ctx.fs, ctx.tepdulieu, dbf::Mode::Buffered);
  auto files = entry::survey_folder(ctx, *form, data, *folder);
  if (files.empty()) {
    ui.stop_box("Thư mục " + folder->string() + " không có tệp nào!");
    return;
  }
  entry::ConsolidateModel dialog(std::move(files));
  ui.run_dialog(dialog);
  if (!dialog.agreed()) return;
  // With no file accepted, the append and the notice are skipped, but the summary still follows
  // and is told so through appending.
  const bool appending = !entry::accepted(dialog.files()).empty();
  if (appending) entry::append_folder(*form, data, dialog.files());
  data.close();
  if (appending) ui.notice_box("Kết thúc cập nhật!");

  ctx.tenbieuin = "Biểu " + std::string(form->code) + ": Bổ sung nhiều tệp";
  ctx.kquaxls = std::string(text::trim(ctx.ketquaxls)) + "_BS.xls";
  ctx.ctbao = output::shown_level(ctx.cap);
  auto summary =
      entry::write_summary(dialog.files(), appending, ctx.fs.host_or_throw(output::cot_path(ctx)));
  std::vector<std::uint32_t> order(summary.record_count());
  // Record numbers count from 1, so three records give the order 1, 2, 3.
  for (std::uint32_t r = 0; r < order.size(); ++r) order[r] = r + 1;
  auto shown = output::OutputDialog::in_a3_excel(ctx, ui, summary, std::move(order),
                                                 "Bosung_nhieutep", "BoSung", ctx.sobieu);
  ui.run_dialog(shown);
  summary.close();
  ctx.fs.erase(output::cot_path(ctx));
}

}  // namespace th::shell
