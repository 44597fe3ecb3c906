#pragma once
// The Ui of tests: records everything the domain shows, in order, and
// answers every dialog from a script the test sets up beforehand. A dialog
// the script does not foresee throws ScriptError, which run_guarded lets
// through, so the test fails loudly instead of hanging or guessing.
#include <chrono>
#include <cstddef>
#include <cstdint>
#include <deque>
#include <filesystem>
#include <functional>
#include <memory>
#include <optional>
#include <stdexcept>
#include <string>
#include <string_view>
#include <vector>

#include "platform/ui/ui.h"

namespace th::ui {

/// The domain did something the test's script did not foresee.
class ScriptError : public std::logic_error {
 public:
  using std::logic_error::logic_error;
};

/// Ui answering from a script and recording every event.
class ScriptedUi : public Ui {
 public:
  /// One thing shown or done, in the order it happened.
  struct Event {
    std::string kind;    ///< "stop", "plain", "wait", "beep", "dialog", "open_file", ...
    std::string text;    ///< message text, dialog name, layout name, path or title
    std::string title;   ///< stop box and file-dialog title
    double seconds = 0;  ///< time-out of a wait message
  };

  // The script: steps are answered in the order they were queued, whatever
  // their kind, so a test also pins the order of the dialogs.

  /// The next dialog to open is name; handler plays the user in it.
  void expect_dialog(std::string name, std::function<void(DialogModel&)> handler = {});
  /// The next dialog is the file-open dialog; nothing means cancelled.
  void answer_open_file(std::optional<std::filesystem::path> answer);
  /// The next dialog is the folder chooser; nothing means cancelled.
  void answer_choose_folder(std::optional<std::filesystem::path> answer);
  /// The next dialog is the printer choice; false means cancelled.
  void answer_print(bool chosen);
  /// The person presses cancel in a progress display once its step is step
  /// and done has reached done (step empty: any step). Kept until it happens.
  void cancel_progress(std::string step, std::uint64_t done = 0);
  /// Steps queued but not yet reached.
  std::size_t pending_steps() const { return steps_.size(); }

  /// Fixes the date today() gives.
  void set_today(std::chrono::year_month_day day) { today_ = day; }

  /// Every event in order.
  const std::vector<Event>& events() const { return events_; }
  /// The texts of the stop, plain and wait messages in order.
  std::vector<std::string> messages() const;
  /// The texts of the stop messages in order.
  std::vector<std::string> stops() const;
  /// How many events of kind happened.
  std::size_t count(std::string_view kind) const;
  /// Forgets the events recorded so far (the script stays).
  void clear_events() {
    events_.clear();
    progress_.clear();
  }
  /// What the progress displays showed, in order: kinds "progress", "step", "cancel".
  const std::vector<Event>& progress() const { return progress_; }

  /// The menu bar shown now; empty name and pads when none.
  const MenuBar& menu_bar() const { return menu_bar_; }
  /// Chooses the item with this command, as the user would; ScriptError when
  /// the shown bar has no enabled item with it.
  void trigger(const std::string& command);
  /// The jobs previewed or printed, in order.
  const std::vector<report::ReportJob>& reports() const { return reports_; }
  /// The main window's title, background picture and background text now.
  const std::string& title() const { return title_; }
  const std::filesystem::path& background() const { return background_; }
  const std::string& background_text() const { return background_text_; }
  /// True once quit() was called.
  bool quit_requested() const { return quit_; }

  void stop_box(std::string_view text, std::string_view title = {}) override;
  void message_box(std::string_view text) override;
  void wait_message(std::string_view text, double seconds = 0) override;
  void beep() override;
  std::optional<std::filesystem::path> open_file(std::string_view title) override;
  std::optional<std::filesystem::path> choose_folder(std::string_view title,
                                                     const std::filesystem::path& start) override;
  void run_dialog(DialogModel& model) override;
  void preview_report(const report::ReportJob& job) override;
  bool print_report(const report::ReportJob& job) override;
  void show_help(const std::filesystem::path& file) override;
  bool start_program(const std::filesystem::path& program,
                     const std::vector<std::string>& args) override;
  void set_title(std::string_view title) override;
  void set_background(const std::filesystem::path& picture) override;
  void set_background_text(std::string_view text) override;
  void set_menu_bar(const MenuBar& bar, std::function<void(const std::string&)> dispatch) override;
  void clear_menu_bar() override;
  void maximise() override;
  void quit() override;
  /// Records in progress(), not in events(): "progress" with the title, then
  /// "step" at each new step, and "cancel" when the script cancels.
  std::unique_ptr<Progress> begin_progress(std::string_view title) override;
  std::chrono::year_month_day today() const override;

 private:
  class ScriptedProgress;
  enum class StepKind { Dialog, OpenFile, ChooseFolder, Print };
  struct Step {
    StepKind kind;
    std::string dialog;
    std::function<void(DialogModel&)> handler;
    std::optional<std::filesystem::path> path;
    bool chosen = false;
  };
  // The next step, which must be of kind (and for a dialog, of that name).
  Step next_step(StepKind kind, const std::string& dialog);
  static std::string describe(StepKind kind, const std::string& dialog);
  void record(std::string kind, std::string_view text = {}, std::string_view title = {});

  std::deque<Step> steps_;
  std::vector<Event> events_;
  std::vector<Event> progress_;
  std::vector<report::ReportJob> reports_;
  MenuBar menu_bar_;
  std::function<void(const std::string&)> dispatch_;
  std::string title_;
  std::filesystem::path background_;
  std::string background_text_;
  std::optional<std::chrono::year_month_day> today_;
  bool quit_ = false;
  struct CancelAt {
    std::string step;
    std::uint64_t done = 0;
  };
  std::optional<CancelAt> cancel_at_;
};

}  // namespace th::ui
