/*
 * Runs one fixed print job through the window program's own Ui class, with the questions answered
 * in code. print_test makes the selection and calls the totals command; that command comes back
 * through the overrides, which answer the output dialog, render to the PDF and note in two flags
 * what happened. The exit status is read from those flags.
 */
#include "app/print_test.h"

#include <QPrinter>
#include <cstdio>

#include "output/output_dialog.h"
#include "output/total_menu.h"
#include "platform/report/renderer.h"
#include "shell/headless_selection.h"

namespace th::app {

PrintTestUi::PrintTestUi(ui::QtMainWindow& window, ui::ViewTable views, QString pdf)
    : ui::QtUi(window, std::move(views)), pdf_(std::move(pdf)) {}

void PrintTestUi::run_dialog(ui::DialogModel& model) {
  auto* dialog = dynamic_cast<output::OutputDialog*>(&model);
  if (!dialog) {
    // An unexpected dialog counts as a failure through stopped_, so the test ends instead of
    // waiting for a person.
    stop_box("the self-test reached a dialog it cannot answer");
    return;
  }
  dialog->select(output::OutputAction::Print);
  dialog->accept();
  dialog->leave();
}

// As the print after the print dialog, the printer being a PDF file.
bool PrintTestUi::print_report(const report::ReportJob& job) {
  const Result<QPageLayout> layout = report::page_layout(job);
  if (!layout) {
    stop_box(layout.error());
    return false;
  }
  QPrinter printer(QPrinter::HighResolution);
  printer.setPageLayout(layout.value());
  printer.setOutputFormat(QPrinter::PdfFormat);
  printer.setOutputFileName(pdf_);
  if (const Status printed = report::render(job, printer); !printed) {
    stop_box(printed.error);
    return false;
  }
  printed_ = true;
  return true;
}

void PrintTestUi::stop_box(std::string_view text, std::string_view) {
  stopped_ = true;
  // A string_view need not end in a zero byte, hence the explicit length.
  std::fprintf(stderr, "%.*s\n", static_cast<int>(text.size()), text.data());
}

int print_test(session::Context& ctx, PrintTestUi& ui) {
  if (!shell::select_headless(ctx, ui, "01A", "6", "2009")) return 1;
  output::in_tonghop_dieuluat(ctx, ui);
  return ui.passed() ? 0 : 1;
}

}  // namespace th::app
