#pragma once
// The only way the domain reaches the person: messages, dialogs, reports, the
// main window. QtUi draws them; ScriptedUi answers them from a script in tests;
// ConsoleUi of tonghop-cli writes messages to standard error.
#include <chrono>
#include <cstdint>
#include <exception>
#include <filesystem>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "platform/report/report_job.h"

namespace th::ui {

/// The state of a modal dialog. Each dialog model derives from it; the Ui
/// finds the view (QtUi) or the script step (ScriptedUi) by its name.
class DialogModel {
 public:
  virtual ~DialogModel() = default;
  /// The system's name of the dialog, e.g. "batdau", "tracuu", "kt_sua_34cot".
  virtual std::string dialog_name() const = 0;
};

/// A pad or an item of a menu bar.
struct MenuEntry {
  std::string text;     ///< "1. Cập nhật dữ liệu"; the leading digit is the access key
  std::string command;  ///< what the dispatch receives; empty for a pad or submenu with items
  std::vector<MenuEntry> items;  ///< popup or submenu content
  bool separator = false;        ///< a dash line
  bool enabled = true;           ///< false while the command has not landed
  /// A separator line.
  static MenuEntry line() { return {{}, {}, {}, true, true}; }
};

/// A whole menu bar, e.g. "main" or "main01ab".
struct MenuBar {
  std::string name;
  std::vector<MenuEntry> pads;
};

/// Thrown by long work that the person cancelled in its progress display;
/// the command that started the work catches it and ends without a word.
class Cancelled : public std::exception {
 public:
  const char* what() const noexcept override { return "cancelled"; }
};

/// How far a long piece of work is, for the person waiting: records done of
/// all and the step the work is in. The window shows a progress dialog with a
/// cancel button once the work has taken about half a second.
class Progress {
 public:
  virtual ~Progress() = default;
  /// done of all in the step named (a text for the person); false once the
  /// person has cancelled, after which the work stops and leaves every file
  /// as it was before the command.
  virtual bool advance(std::string_view step, std::uint64_t done, std::uint64_t all) = 0;
  /// advance(), throwing Cancelled once the person has cancelled.
  void go_on(std::string_view step, std::uint64_t done, std::uint64_t all) {
    if (!advance(step, done, all)) throw Cancelled();
  }
};

/// Progress that shows nothing and is never cancelled.
class NoProgress : public Progress {
 public:
  bool advance(std::string_view, std::uint64_t, std::uint64_t) override { return true; }
};

/// The Ui port.
class Ui {
 public:
  virtual ~Ui() = default;

  /// Stop icon, one OK button, optional title such as "Thông báo".
  virtual void stop_box(std::string_view text, std::string_view title = {}) = 0;
  /// A notice or confirmation, which the system shows in a stop box like
  /// its errors; said apart so that a run without a window can tell the two.
  virtual void notice_box(std::string_view text, std::string_view title = {}) {
    stop_box(text, title);
  }
  /// No icon, one OK button.
  virtual void message_box(std::string_view text) = 0;
  /// A short hint that vanishes after seconds (0: at the next key).
  virtual void wait_message(std::string_view text, double seconds = 0) = 0;
  virtual void beep() = 0;

  /// File-open dialog accepting any name and extension; nothing when cancelled.
  virtual std::optional<std::filesystem::path> open_file(std::string_view title) = 0;
  /// Folder chooser starting at start; nothing when cancelled.
  virtual std::optional<std::filesystem::path> choose_folder(
      std::string_view title, const std::filesystem::path& start) = 0;

  /// Shows the modal dialog of model and returns when it has closed.
  virtual void run_dialog(DialogModel& model) = 0;

  /// Renders the job in a preview window and returns when it is closed.
  virtual void preview_report(const report::ReportJob& job) = 0;
  /// Printer choice, then printing; false when the choice was cancelled.
  virtual bool print_report(const report::ReportJob& job) = 0;

  /// Opens the help file in the help window at its contents.
  virtual void show_help(const std::filesystem::path& file) = 0;
  /// Starts a program without waiting for it; false when it could not start.
  virtual bool start_program(const std::filesystem::path& program,
                             const std::vector<std::string>& args) = 0;

  /// The main window's title; empty gives the default title back.
  virtual void set_title(std::string_view title) = 0;
  /// The main window's background picture; empty clears it.
  virtual void set_background(const std::filesystem::path& picture) = 0;
  /// The title line drawn on the background; empty clears it.
  virtual void set_background_text(std::string_view text) = 0;
  /// Replaces the menu bar; dispatch receives the command of a chosen item.
  virtual void set_menu_bar(const MenuBar& bar,
                            std::function<void(const std::string&)> dispatch) = 0;
  /// Gives the menu bar back to the platform (empty).
  virtual void clear_menu_bar() = 0;
  virtual void maximise() = 0;
  /// Ends the program once the current command has returned.
  virtual void quit() = 0;

  /// The progress of long work titled title (the command's), shown until the
  /// object is gone. The default shows nothing and never cancels: tonghop-cli
  /// stays quiet.
  virtual std::unique_ptr<Progress> begin_progress(std::string_view title) {
    (void)title;
    return std::make_unique<NoProgress>();
  }

  /// Today's date, for the dates that layouts print.
  virtual std::chrono::year_month_day today() const {
    return std::chrono::year_month_day{
        std::chrono::floor<std::chrono::days>(std::chrono::system_clock::now())};
  }
};

}  // namespace th::ui
