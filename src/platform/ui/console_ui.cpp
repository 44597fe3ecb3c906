/*
 * Stands in for the window when a command runs without one: message calls end in line(), while
 * file choices, dialogs and previews throw through needs_window. Printing reports false instead of
 * throwing. The stream is held by reference and must outlive the object.
 */
#include "platform/ui/console_ui.h"

#include <iostream>
#include <stdexcept>

namespace th::ui {
namespace {

// Being noreturn, it lets callers that return a value end without a return statement.
[[noreturn]] void needs_window(const std::string& what) {
  throw std::runtime_error("Không mở được " + what + " khi chạy không có cửa sổ");
}

}  // namespace

ConsoleUi::ConsoleUi(std::ostream& err) : err_(err) {}

ConsoleUi::ConsoleUi() : ConsoleUi(std::cerr) {}

void ConsoleUi::line(std::string_view text) {
  err_ << text << '\n';
  // Flushed each time, so a message is out before the command goes on.
  err_.flush();
}

void ConsoleUi::notice_box(std::string_view text, std::string_view) {
  line(text);
}

void ConsoleUi::stop_box(std::string_view text, std::string_view) {
  ++stop_boxes_;
  line(text);
}

void ConsoleUi::message_box(std::string_view text) {
  line(text);
}

void ConsoleUi::wait_message(std::string_view text, double) {
  line(text);
}

std::optional<std::filesystem::path> ConsoleUi::open_file(std::string_view title) {
  needs_window("hộp chọn tệp \"" + std::string(title) + "\"");
}

std::optional<std::filesystem::path> ConsoleUi::choose_folder(std::string_view title,
                                                              const std::filesystem::path&) {
  needs_window("hộp chọn thư mục \"" + std::string(title) + "\"");
}

void ConsoleUi::run_dialog(DialogModel& model) {
  needs_window("hộp thoại " + model.dialog_name());
}

void ConsoleUi::preview_report(const report::ReportJob& job) {
  needs_window("bản xem trước " + job.layout_name);
}

bool ConsoleUi::print_report(const report::ReportJob&) {
  return false;
}

}  // namespace th::ui
