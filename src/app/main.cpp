// tonghop [--root DIR] [--print-test FILE]: the main window and its menus.
#include <QApplication>
#include <QCommandLineParser>
#include <optional>
#include <string>

#include "app/print_test.h"
#include "app/views.h"
#include "platform/files/fault_log.h"
#include "platform/files/native_file.h"
#include "platform/files/root_note.h"
#include "platform/files/workspace.h"
#include "platform/ui/qt_focus_style.h"
#include "platform/ui/qt_main_window.h"
#include "platform/ui/qt_strings.h"
#include "platform/ui/qt_translations.h"
#include "platform/ui/qt_ui.h"
#include "session/context.h"
#include "shell/startup.h"

namespace {

struct Options {
  // Stays unset, not empty, without --root, so that default_root can tell the two cases apart.
  std::optional<std::string> root;  ///< else Workspace::default_root's search
  QString print_test;               ///< the self-test's PDF file, when asked for
};

Options options(const QApplication& app) {
  QCommandLineParser parser;
  parser.setApplicationDescription(th::ui::QtMainWindow::default_title());
  parser.addHelpOption();
  parser.addVersionOption();
  const QCommandLineOption root(QStringLiteral("root"),
                                QStringLiteral("The directory standing for C:\\huyen."),
                                QStringLiteral("DIR"));
  const QCommandLineOption print_test(
      QStringLiteral("print-test"),
      QStringLiteral("Self-test: print the totals by article of form 01A, period 6/2009, "
                     "to the PDF file FILE, then quit."),
      QStringLiteral("FILE"));
  parser.addOption(root);
  parser.addOption(print_test);
  parser.process(app);  // --help, --version and faulty options end the program here
  Options out;
  if (parser.isSet(root)) out.root = parser.value(root).toStdString();
  // Without the option this is an empty string, which main reads as "no self-test"; --print-test
  // with an empty FILE therefore opens the normal window.
  out.print_test = parser.value(print_test);
  return out;
}

}  // namespace

int main(int argc, char** argv) {
  th::files::fail_writes_past_size_limit();
  QApplication app(argc, argv);
  // Name and version are set before options() runs, because --version prints them and ends the
  // program inside it.
  QApplication::setApplicationName(QStringLiteral("tonghop"));
  QApplication::setApplicationVersion(QStringLiteral(TH_VERSION));
  th::ui::install_qt_translations(app);
  th::ui::install_focus_style(app);
  const Options given = options(app);

  // Locals are destroyed in reverse order: the Ui goes before the window it was given, and the
  // context outlives both.
  th::session::Context context(
      th::files::Workspace(th::files::Workspace::default_root(given.root)));
  // When the log's logical path gives no host path, the program goes on without opening the log.
  if (auto log = context.fs.host(context.paths.fault_log)) th::files::FaultLog::open(*log, false);
  th::ui::QtMainWindow window;
  window.resize(1024, 700);  // the size it goes back to from maximised
  if (!given.print_test.isEmpty()) {
    th::app::PrintTestUi ui(window, th::app::views(), given.print_test);
    window.showMaximized();
    // The self-test returns without entering app.exec(), so the events that showing the window
    // queued are handled here once, before the test starts.
    QApplication::processEvents();
    return th::app::print_test(context, ui);
  }
  th::ui::QtUi ui(window, th::app::views());
  if (const auto note = th::files::root_note(context.fs.root()))
    window.set_root_note(th::ui::to_qstring(*note));
  window.showMaximized();
  // start_program returns before the event loop is entered; the program's exit status is then the
  // one exec() gives.
  th::shell::start_program(context, ui);
  return app.exec();
}
