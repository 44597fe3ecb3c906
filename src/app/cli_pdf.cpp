#include "app/cli_pdf.h"

#include <cstdio>

#include "platform/files/host_text.h"

#ifdef TH_WITH_PDF
#include <QGuiApplication>
#include <memory>

#include "platform/report/renderer.h"
#endif

namespace th::cli {

bool pdf_option(const Args& args, std::optional<std::filesystem::path>& pdf) {
  const auto file = args.option("pdf");
  if (!file) return true;
  if (!pdf_available()) {
    std::fprintf(stderr, "%s\n", kNoPdf);
    return false;
  }
  pdf = std::filesystem::absolute(files::host_path(*file));
  return true;
}

#ifdef TH_WITH_PDF

bool pdf_available() {
  return true;
}

Status render_pdf_file(const report::ReportJob& job, const std::filesystem::path& pdf) {
  // Rendering needs a GUI application; without a display it draws offscreen.
  // Qt's notes about the platform are no message of the command: standard
  // error carries only those.
  qInstallMessageHandler([](QtMsgType type, const QMessageLogContext&, const QString& text) {
    if (type == QtCriticalMsg || type == QtFatalMsg)
      std::fprintf(stderr, "%s\n", text.toUtf8().constData());
  });
  std::unique_ptr<QGuiApplication> app;
  if (!QGuiApplication::instance()) {
#ifndef _WIN32  // Windows always has its own platform, and its Qt no offscreen one
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
#endif
    static int argc = 1;
    static char name[] = "tonghop-cli";
    static char* argv[] = {name, nullptr};
    app = std::make_unique<QGuiApplication>(argc, argv);
  }
  return report::render_pdf(job, pdf);
}

#else

bool pdf_available() {
  return false;
}

Status render_pdf_file(const report::ReportJob&, const std::filesystem::path&) {
  return Status::failure(kNoPdf);
}

#endif

}  // namespace th::cli
