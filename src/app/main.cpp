// tonghop [--root DIR]: the main window and its menus.
#include <QApplication>
#include <QCommandLineParser>
#include <optional>
#include <string>

#include "app/views.h"
#include "platform/files/fault_log.h"
#include "platform/files/root_note.h"
#include "platform/files/workspace.h"
#include "platform/ui/qt_main_window.h"
#include "platform/ui/qt_strings.h"
#include "platform/ui/qt_translations.h"
#include "platform/ui/qt_ui.h"
#include "session/context.h"
#include "shell/startup.h"

namespace {

// The workspace root given on the command line, if any; the rest of the
// search for it is Workspace::default_root's.
std::optional<std::string> root_option(const QApplication& app) {
  QCommandLineParser parser;
  parser.setApplicationDescription(QStringLiteral("Tổng hợp mẫu biểu thống kê"));
  parser.addHelpOption();
  parser.addVersionOption();
  const QCommandLineOption root(QStringLiteral("root"),
                                QStringLiteral("The directory standing for C:\\huyen."),
                                QStringLiteral("DIR"));
  parser.addOption(root);
  parser.process(app);  // --help and faulty options end the program here
  if (!parser.isSet(root)) return std::nullopt;
  return parser.value(root).toStdString();
}

}  // namespace

int main(int argc, char** argv) {
  QApplication app(argc, argv);
  QApplication::setApplicationName(QStringLiteral("tonghop"));
  QApplication::setApplicationVersion(QStringLiteral(TH_VERSION));
  th::ui::install_qt_translations(app);

  th::session::Context context(
      th::files::Workspace(th::files::Workspace::default_root(root_option(app))));
  if (auto log = context.fs.host(context.paths.fault_log)) th::files::FaultLog::open(*log, false);
  th::ui::QtMainWindow window;
  th::ui::QtUi ui(window, th::app::views());
  if (const auto note = th::files::root_note(context.fs.root()))
    window.set_root_note(th::ui::to_qstring(*note));
  window.resize(1024, 700);  // the size it goes back to from maximised
  window.showMaximized();
  th::shell::start_program(context, ui);
  return app.exec();
}
