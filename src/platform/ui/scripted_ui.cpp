/*
 * Plays the person for code that talks to a Ui: calls are logged as events in order, and dialogs,
 * file and folder choosers and the printer choice take their answers from one queue filled
 * beforehand. next_step() hands out the front of that queue and throws ScriptError when it is
 * empty or of another kind or name. Menu choices come from outside through trigger(), which checks
 * the shown bar and calls the stored dispatch. Progress displays log to a list of their own and
 * share a single pending cancel request.
 */
#include "platform/ui/scripted_ui.h"

#include <algorithm>

namespace th::ui {
namespace {

// Searches depth first. A disabled entry hides its whole subtree, so an enabled item inside a
// disabled pad is not found, and an empty command matches nothing.
bool has_enabled_item(const std::vector<MenuEntry>& entries, const std::string& command) {
  return std::any_of(entries.begin(), entries.end(), [&](const MenuEntry& e) {
    if (!e.enabled || e.separator) return false;
    return (!e.command.empty() && e.command == command) || has_enabled_item(e.items, command);
  });
}

}  // namespace

void ScriptedUi::expect_dialog(std::string name, std::function<void(DialogModel&)> handler) {
  steps_.push_back({StepKind::Dialog, std::move(name), std::move(handler), {}, false});
}

// An empty answer still queues a step, so a cancelled dialog takes its place in the order too.
void ScriptedUi::answer_open_file(std::optional<std::filesystem::path> answer) {
  steps_.push_back({StepKind::OpenFile, {}, {}, std::move(answer), false});
}

void ScriptedUi::answer_choose_folder(std::optional<std::filesystem::path> answer) {
  steps_.push_back({StepKind::ChooseFolder, {}, {}, std::move(answer), false});
}

void ScriptedUi::answer_print(bool chosen) {
  steps_.push_back({StepKind::Print, {}, {}, {}, chosen});
}

// Only one request is held: a second call before the first has fired replaces it.
void ScriptedUi::cancel_progress(std::string step, std::uint64_t done) {
  cancel_at_ = CancelAt{std::move(step), done};
}

class ScriptedUi::ScriptedProgress : public Progress {
 public:
  explicit ScriptedProgress(ScriptedUi& ui) : ui_(ui) {}
  bool advance(std::string_view step, std::uint64_t done, std::uint64_t) override {
    if (cancelled_) return false;
    // A step is logged when its name changes, not at each call: A, A, B, A gives three entries.
    if (step != step_) {
      step_ = step;
      ui_.progress_.push_back({"step", std::string(step), {}, 0});
    }
    const auto& at = ui_.cancel_at_;
    // done need not hit the mark exactly: with a mark of 100 and calls at 64 and 128, the cancel
    // comes at 128.
    if (at && (at->step.empty() || at->step == step) && done >= at->done) {
      // Used up here, so a later progress display runs on uncancelled unless a new request is
      // made.
      ui_.cancel_at_.reset();
      ui_.progress_.push_back({"cancel", std::string(step), {}, 0});
      cancelled_ = true;
    }
    return !cancelled_;
  }

 private:
  ScriptedUi& ui_;
  std::string step_;
  bool cancelled_ = false;
};

std::unique_ptr<Progress> ScriptedUi::begin_progress(std::string_view title) {
  progress_.push_back({"progress", std::string(title), {}, 0});
  return std::make_unique<ScriptedProgress>(*this);
}

std::string ScriptedUi::describe(StepKind kind, const std::string& dialog) {
  switch (kind) {
    case StepKind::Dialog:
      return "dialog \"" + dialog + "\"";
    case StepKind::OpenFile:
      return "file-open dialog";
    case StepKind::ChooseFolder:
      return "folder chooser";
    case StepKind::Print:
      return "printer choice";
  }
  return {};
}

ScriptedUi::Step ScriptedUi::next_step(StepKind kind, const std::string& dialog) {
  const std::string opened = describe(kind, dialog);
  if (steps_.empty())
    throw ScriptError("the script expects nothing more, but the " + opened + " opened");
  // The step leaves the queue before it is checked, so a mismatch uses it up as well. For kinds
  // other than Dialog both names are empty and compare equal.
  Step step = std::move(steps_.front());
  steps_.pop_front();
  if (step.kind != kind || step.dialog != dialog)
    throw ScriptError("the script expects the " + describe(step.kind, step.dialog) + ", but the " +
                      opened + " opened");
  return step;
}

void ScriptedUi::record(std::string kind, std::string_view text, std::string_view title) {
  events_.push_back({std::move(kind), std::string(text), std::string(title)});
}

std::vector<std::string> ScriptedUi::messages() const {
  std::vector<std::string> out;
  for (const auto& e : events_)
    if (e.kind == "stop" || e.kind == "plain" || e.kind == "wait") out.push_back(e.text);
  return out;
}

std::vector<std::string> ScriptedUi::stops() const {
  std::vector<std::string> out;
  for (const auto& e : events_)
    if (e.kind == "stop") out.push_back(e.text);
  return out;
}

std::size_t ScriptedUi::count(std::string_view kind) const {
  return static_cast<std::size_t>(std::count_if(events_.begin(), events_.end(),
                                                [&](const Event& e) { return e.kind == kind; }));
}

void ScriptedUi::trigger(const std::string& command) {
  if (!dispatch_ || !has_enabled_item(menu_bar_.pads, command))
    throw ScriptError("command \"" + command + "\" is not an enabled item of the menu bar \"" +
                      menu_bar_.name + "\"");
  // The command may replace the menu bar, and with it dispatch_, while it runs.
  const auto dispatch = dispatch_;
  dispatch(command);
}

// notice_box() is not overridden and forwards here, so notices count as "stop" too.
void ScriptedUi::stop_box(std::string_view text, std::string_view title) {
  record("stop", text, title);
}

void ScriptedUi::message_box(std::string_view text) {
  record("plain", text);
}

void ScriptedUi::wait_message(std::string_view text, double seconds) {
  record("wait", text);
  events_.back().seconds = seconds;
}

void ScriptedUi::beep() {
  record("beep");
}

std::optional<std::filesystem::path> ScriptedUi::open_file(std::string_view title) {
  // Logged before the answer is fetched, so the event is there even when next_step() throws.
  record("open_file", {}, title);
  return next_step(StepKind::OpenFile, {}).path;
}

std::optional<std::filesystem::path> ScriptedUi::choose_folder(std::string_view title,
                                                               const std::filesystem::path& start) {
  record("choose_folder", start.string(), title);
  return next_step(StepKind::ChooseFolder, {}).path;
}

void ScriptedUi::run_dialog(DialogModel& model) {
  const std::string name = model.dialog_name();
  record("dialog", name);
  Step step = next_step(StepKind::Dialog, name);
  // The step is already off the queue, so dialogs opened by the handler take the steps after it.
  // Without a handler the model stays as it was.
  if (step.handler) step.handler(model);
}

void ScriptedUi::preview_report(const report::ReportJob& job) {
  record("preview", job.layout_name);
  reports_.push_back(job);
}

bool ScriptedUi::print_report(const report::ReportJob& job) {
  record("print", job.layout_name);
  const bool chosen = next_step(StepKind::Print, {}).chosen;
  // A cancelled print leaves its event but no job in reports().
  if (chosen) reports_.push_back(job);
  return chosen;
}

void ScriptedUi::show_help(const std::filesystem::path& file) {
  record("help", file.string());
}

bool ScriptedUi::start_program(const std::filesystem::path& program,
                               const std::vector<std::string>& args) {
  std::string line = program.string();
  // Arguments are joined by spaces without quotes, so "a b" and "a", "b" look alike in the event.
  for (const auto& a : args) line += " " + a;
  record("start", line);
  return true;
}

void ScriptedUi::set_title(std::string_view title) {
  title_ = title;
  record("title", title);
}

void ScriptedUi::set_background(const std::filesystem::path& picture) {
  background_ = picture;
  record("background", picture.string());
}

void ScriptedUi::set_background_text(std::string_view text) {
  background_text_ = text;
  record("background_text", text);
}

void ScriptedUi::set_menu_bar(const MenuBar& bar,
                              std::function<void(const std::string&)> dispatch) {
  menu_bar_ = bar;
  dispatch_ = std::move(dispatch);
  record("menu", bar.name);
}

void ScriptedUi::clear_menu_bar() {
  // With no pads and no dispatch, trigger() throws until the next set_menu_bar().
  menu_bar_ = {};
  dispatch_ = nullptr;
  record("clear_menu");
}

void ScriptedUi::maximise() {
  record("maximise");
}

void ScriptedUi::quit() {
  quit_ = true;
  record("quit");
}

std::chrono::year_month_day ScriptedUi::today() const {
  return today_ ? *today_ : Ui::today();
}

}  // namespace th::ui
