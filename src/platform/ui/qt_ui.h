#pragma once
// The Ui port drawn with Qt Widgets on the main window of tonghop.
#include <QPointer>

#include "platform/ui/qt_view_table.h"
#include "platform/ui/ui.h"

class QWidget;

namespace th::ui {

class QtHelpWindow;
class QtMainWindow;

class QtUi : public Ui {
 public:
  /// window: the main window whose title, background and menu bar this Ui sets;
  /// views: the views of the dialogs it runs.
  explicit QtUi(QtMainWindow& window, ViewTable views = {});

  void stop_box(std::string_view text, std::string_view title = {}) override;
  /// A notice (a file written, a copy done): the information icon, not the stop icon.
  void notice_box(std::string_view text, std::string_view title = {}) override;
  void message_box(std::string_view text) override;
  void wait_message(std::string_view text, double seconds = 0) override;
  void beep() override;

  std::optional<std::filesystem::path> open_file(std::string_view title) override;
  std::optional<std::filesystem::path> choose_folder(std::string_view title,
                                                     const std::filesystem::path& start) override;

  /// Runs the view of the model's type from the view table; a model without
  /// a view is reported in a stop box.
  void run_dialog(DialogModel& model) override;

  void preview_report(const report::ReportJob& job) override;
  bool print_report(const report::ReportJob& job) override;

  void show_help(const std::filesystem::path& file) override;
  bool start_program(const std::filesystem::path& program,
                     const std::vector<std::string>& args) override;

  /// Empty gives back the program's name (QtMainWindow::default_title).
  void set_title(std::string_view title) override;
  void set_background(const std::filesystem::path& picture) override;
  void set_background_text(std::string_view text) override;
  void set_menu_bar(const MenuBar& bar, std::function<void(const std::string&)> dispatch) override;
  void clear_menu_bar() override;
  void maximise() override;
  void quit() override;
  /// A progress dialog over the main window (QtProgress).
  std::unique_ptr<Progress> begin_progress(std::string_view title) override;

 private:
  /// The window a message or a dialog belongs to: the modal dialog in front,
  /// else the main window.
  QWidget* owner() const;
  /// Runs one menu command; a fault escaping it ends the command, not the program.
  void run_command(const std::function<void(const std::string&)>& dispatch,
                   const std::string& command);

  QtMainWindow& window_;
  ViewTable views_;
  QPointer<QtHelpWindow> help_;
  int commands_running_ = 0;
  bool quit_requested_ = false;
};

}  // namespace th::ui
