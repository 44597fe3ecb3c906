/*
 * Plays an output dialog without a window: run_dialog shows its contents, exports the table and
 * renders the layout if asked, then leaves the dialog. Failures on the way are gathered in
 * failed_, which a verb can read together with shown_ after its command has returned, to choose
 * the exit status.
 */
#include "app/cli_output_ui.h"

#include <iostream>

#include "app/cli_pdf.h"
#include "app/cli_verbs.h"
#include "output/report_job_builder.h"
#include "platform/text/xbase_text.h"

namespace th::cli {

void print_dialog_table(const output::OutputDialog& dialog) {
  print_csv_row(output::column_names(dialog.table()));
  for (const auto& row : output::table_cells(dialog.table(), dialog.order())) {
    std::vector<std::string> fields;
    for (const auto& cell : row) fields.push_back(cell.text);
    print_csv_row(fields);
  }
}

void print_notes(const session::Context& ctx) {
  for (const auto& [name, value] :
       {std::pair{"tbaoa", &ctx.tbaoa}, {"tbaob", &ctx.tbaob}, {"tbaoc", &ctx.tbaoc}})
    std::printf("%s=%s\n", name, std::string(text::rtrim(*value)).c_str());
}

// ConsoleUi is given standard error, which keeps its messages apart from the rows on standard
// output.
OutputDialogUi::OutputDialogUi(bool xls, std::optional<std::filesystem::path> pdf, Show show)
    : ui::ConsoleUi(std::cerr), xls_(xls), pdf_(std::move(pdf)), show_(std::move(show)) {}

void OutputDialogUi::run_dialog(ui::DialogModel& model) {
  auto* dialog = dynamic_cast<output::OutputDialog*>(&model);
  if (!dialog) {
    ui::ConsoleUi::run_dialog(model);
    return;
  }
  shown_ = true;
  show_(*dialog);
  if (xls_) {
    dialog->select(output::OutputAction::Export);
    // Set only around accept, so that stop_box can tell the export's boxes from those of the rest
    // of the command.
    exporting_ = true;
    dialog->accept();
    exporting_ = false;
  }
  if (pdf_) render(*dialog);
  dialog->leave();
}

void OutputDialogUi::stop_box(std::string_view text, std::string_view title) {
  // The notices of a command (an import's, say) are no failure of the export.
  if (exporting_ && text.rfind("Kết quả tệp Excel: ", 0) != 0) failed_ = true;
  ui::ConsoleUi::stop_box(text, title);
}

void OutputDialogUi::render(output::OutputDialog& dialog) {
  auto job = dialog.report_job();
  if (!job) {
    // Set here because exporting_ is false by now, so stop_box would not count this box.
    failed_ = true;
    stop_box(job.error());
    return;
  }
  if (const Status s = render_pdf_file(*job, *pdf_); !s) {
    failed_ = true;
    stop_box(s.error);
  }
}

}  // namespace th::cli
