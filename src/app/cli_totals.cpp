// tonghop-cli totals --form F --by article|chapter|group|line [--xls] [--pdf
// FILE]: the total commands of the form-family menus without a window (--by
// line: the general report of form 01C). The result table is printed while
// the A3 (or A4) dialog would be open, then the command disposes of it as in
// the window.
#include <QGuiApplication>
#include <cstdio>
#include <iostream>
#include <map>
#include <memory>

#include "app/cli_shell_verbs.h"
#include "app/cli_verbs.h"
#include "output/line_totals.h"
#include "output/output_dialog.h"
#include "output/report_job_builder.h"
#include "output/total_menu.h"
#include "platform/report/renderer.h"
#include "platform/ui/console_ui.h"

namespace th::cli {
namespace {

// Plays the user of the A3 or A4 dialog: shows the table, exports and
// renders what was asked for, then leaves.
class TotalsUi : public ui::ConsoleUi {
 public:
  TotalsUi(bool xls, std::optional<std::filesystem::path> pdf)
      : ui::ConsoleUi(std::cerr), xls_(xls), pdf_(std::move(pdf)) {}

  void run_dialog(ui::DialogModel& model) override {
    auto* dialog = dynamic_cast<output::OutputDialog*>(&model);
    if (!dialog || (dialog->kind() != output::OutputDialog::Kind::A3 &&
                    dialog->kind() != output::OutputDialog::Kind::A4)) {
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

  /// True once the dialog was reached.
  bool shown() const { return shown_; }
  /// True when an export or the PDF failed.
  bool failed() const { return failed_; }

  void stop_box(std::string_view text, std::string_view title = {}) override {
    if (text.rfind("Kết quả tệp Excel: ", 0) != 0) failed_ = true;
    ui::ConsoleUi::stop_box(text, title);
  }

 private:
  void render(output::OutputDialog& dialog) {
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

  bool xls_;
  std::optional<std::filesystem::path> pdf_;
  bool shown_ = false;
  bool failed_ = false;
};

}  // namespace

int verb_totals(const Args& args) {
  static const std::map<std::string, void (*)(session::Context&, ui::Ui&)> by{
      {"article", output::in_tonghop_dieuluat},
      {"chapter", output::in_tonghop_chuong},
      {"group", output::in_tonghop_nhom},
      {"line", output::tonghop_chung_01c},
  };
  const auto form = args.option("form");
  const auto kind = args.option("by");
  // Form 01C is totalled by line only, and only form 01C is.
  if (!form || !kind || !by.contains(*kind) || ((*kind == "line") != (*form == "01C"))) {
    std::fprintf(stderr, "Usage: tonghop-cli totals %s\n", verbs().at("totals").usage.c_str());
    return kUsage;
  }
  std::optional<std::filesystem::path> pdf;
  if (auto p = args.option("pdf")) pdf = std::filesystem::absolute(*p);

  session::Context ctx{files::Workspace(args.root)};
  TotalsUi ui(args.flag("xls"), pdf);
  if (!select_headless(ctx, ui, *form, std::nullopt, std::nullopt)) return kError;
  by.at (*kind)(ctx, ui);
  return ui.shown() && !ui.failed() ? kOk : kError;
}

}  // namespace th::cli
