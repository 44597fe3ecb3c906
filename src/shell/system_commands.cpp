#include "shell/system_commands.h"

#include <cstdlib>
#include <string>
#include <string_view>

#include "shell/startup.h"

namespace th::shell {

#ifndef _WIN32
namespace {

std::optional<std::filesystem::path> on_path(std::string_view program) {
  const char* path = std::getenv("PATH");
  if (!path) return std::nullopt;
  std::string_view rest(path);
  while (!rest.empty()) {
    const auto colon = rest.find(':');
    const std::string_view dir = rest.substr(0, colon);
    rest = colon == std::string_view::npos ? std::string_view() : rest.substr(colon + 1);
    if (dir.empty()) continue;  // the current directory is never searched for a program
    std::error_code ec;
    const auto candidate = std::filesystem::path(dir) / program;
    if (std::filesystem::is_regular_file(candidate, ec)) return candidate;
  }
  return std::nullopt;
}

}  // namespace
#endif

void huongdan(session::Context& ctx, ui::Ui& ui) {
  ctx.sobieu = "*";
  // The help file registered at start-up, or else the one the search path
  // now holds (the selection's copy of the start-up registers none).
  auto file = ctx.help_file ? *ctx.help_file : find_on_search_path(ctx, "help.hlp");
  if (file.empty()) {
    ui.stop_box("Không thấy file hướng dẫn", "Thông báo");
    return;
  }
  ui.show_help(file);
}

std::optional<std::filesystem::path> find_calculator() {
#ifdef _WIN32
  for (const char* p : {"c:\\windows\\calc.exe", "c:\\windows\\system32\\calc.exe"}) {
    std::error_code ec;
    if (std::filesystem::exists(p, ec)) return std::filesystem::path(p);
  }
  return std::nullopt;
#else
  for (const char* name : {"gnome-calculator", "kcalc", "galculator", "xcalc"})
    if (auto found = on_path(name)) return found;
  return std::nullopt;
#endif
}

void maytinh(session::Context&, ui::Ui& ui) {
  const auto calculator = find_calculator();
  if (!calculator || !ui.start_program(*calculator, {}))
    ui.stop_box("Thiếu công cụ máy tính số học của Windows! ");
}

}  // namespace th::shell
