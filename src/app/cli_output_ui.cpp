#include "app/cli_output_ui.h"

#include <QGuiApplication>
#include <cstdio>
#include <iostream>
#include <memory>

#include "app/cli_verbs.h"
#include "output/report_job_builder.h"
#include "platform/report/renderer.h"

namespace th::cli {

OutputDialogUi::OutputDialogUi(bool xls, std::optional<std::filesystem::path> pdf)
    : ui::ConsoleUi(std::cerr), xls_(xls), pdf_(std::move(pdf)) {}

void OutputDialogUi::run_dialog(ui::DialogModel& model) {
  auto* dialog = dynamic_cast<output::OutputDialog*>(&model);
  if (!dialog) {
    ui::ConsoleUi::run_dialog(model);
    return;
  }
  shown_ = true;
  print_csv_row(output::column_names(dialog->table()));
  for (const auto& row : output::table_cells(dialog->table(), dialog->order())) {
    std::vector<std::string> fields;
    for (const auto& cell : row) fields.push_back(cell.text);
    print_csv_row(fields);
  }
  if (xls_) {
    dialog->select(output::OutputAction::Export);
    dialog->accept();
  }
  if (pdf_) render(*dialog);
  dialog->leave();
}

void OutputDialogUi::stop_box(std::string_view text, std::string_view title) {
  if (text.rfind("Kết quả tệp Excel: ", 0) != 0) failed_ = true;
  ui::ConsoleUi::stop_box(text, title);
}

void OutputDialogUi::render(output::OutputDialog& dialog) {
  auto job = dialog.report_job();
  if (!job) {
    stop_box(job.error());
    return;
  }
  // Rendering needs a GUI application; without a display it draws offscreen.
  // Qt's notes about the platform are no message of the command: standard
  // error carries only those.
  qInstallMessageHandler([](QtMsgType type, const QMessageLogContext&, const QString& text) {
    if (type == QtCriticalMsg || type == QtFatalMsg)
      std::fprintf(stderr, "%s\n", text.toUtf8().constData());
  });
  std::unique_ptr<QGuiApplication> app;
  if (!QGuiApplication::instance()) {
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
    static int argc = 1;
    static char name[] = "tonghop-cli";
    static char* argv[] = {name, nullptr};
    app = std::make_unique<QGuiApplication>(argc, argv);
  }
  if (const Status s = report::render_pdf(*job, *pdf_); !s) stop_box(s.error);
}

}  // namespace th::cli
