#pragma once
// The Ui of tonghop-cli: the messages a command shows in the window go to
// standard error, one per line, as their exact text; what needs a person
// (dialogs, file dialogs, previews) cannot happen without a window and ends
// the command with an error.
#include <filesystem>
#include <iosfwd>
#include <string>
#include <vector>

#include "platform/ui/ui.h"

namespace th::ui {

/// Ui without a window.
class ConsoleUi : public Ui {
 public:
  /// Messages go to err (standard error in tonghop-cli).
  explicit ConsoleUi(std::ostream& err);
  ConsoleUi();

  /// The last title, background picture and background text set.
  const std::string& title() const { return title_; }
  const std::filesystem::path& background() const { return background_; }
  const std::string& background_text() const { return background_text_; }
  /// The name of the menu bar shown last; empty when given back.
  const std::string& menu_bar_name() const { return menu_bar_name_; }
  /// True once quit() was called.
  bool quit_requested() const { return quit_; }
  /// Stop boxes shown so far, notice boxes aside: a command that showed one
  /// ended at an error message.
  int stop_boxes_shown() const { return stop_boxes_; }

  void stop_box(std::string_view text, std::string_view title = {}) override;
  /// The same line on err as a stop box, but no error of the command.
  void notice_box(std::string_view text, std::string_view title = {}) override;
  void message_box(std::string_view text) override;
  void wait_message(std::string_view text, double seconds = 0) override;
  void beep() override {}
  std::optional<std::filesystem::path> open_file(std::string_view title) override;
  std::optional<std::filesystem::path> choose_folder(std::string_view title,
                                                     const std::filesystem::path& start) override;
  void run_dialog(DialogModel& model) override;
  void preview_report(const report::ReportJob& job) override;
  bool print_report(const report::ReportJob& job) override;
  void show_help(const std::filesystem::path&) override {}
  bool start_program(const std::filesystem::path&, const std::vector<std::string>&) override {
    return false;
  }
  void set_title(std::string_view title) override { title_ = title; }
  void set_background(const std::filesystem::path& picture) override { background_ = picture; }
  void set_background_text(std::string_view text) override { background_text_ = text; }
  void set_menu_bar(const MenuBar& bar, std::function<void(const std::string&)>) override {
    menu_bar_name_ = bar.name;
  }
  void clear_menu_bar() override { menu_bar_name_.clear(); }
  void maximise() override {}
  void quit() override { quit_ = true; }

 private:
  void line(std::string_view text);

  std::ostream& err_;
  std::string title_;
  std::filesystem::path background_;
  std::string background_text_;
  std::string menu_bar_name_;
  bool quit_ = false;
  int stop_boxes_ = 0;
};

}  // namespace th::ui
