/*
 * Reads one line straight from the input descriptor, with the terminal's echo switched off by a
 * scoped object. When the input is a pipe or a file, neither the prompt nor the echo handling
 * takes place, but the line is read in the same way.
 */
#include "platform/ui/console_secret.h"

#include <cstdio>

#ifdef _WIN32
#include <io.h>
#include <windows.h>
#else
#include <termios.h>
#include <unistd.h>
#endif

namespace th::ui {

namespace {

#ifdef _WIN32
int read_byte(char& c) {
  return _read(0, &c, 1);
}

// The console's echo, off for the life of the object.
class EchoOff {
 public:
  EchoOff() : in_(GetStdHandle(STD_INPUT_HANDLE)) {
    on_ = GetConsoleMode(in_, &mode_) != 0;
    if (on_) SetConsoleMode(in_, mode_ & ~static_cast<DWORD>(ENABLE_ECHO_INPUT));
  }
  ~EchoOff() {
    if (on_) SetConsoleMode(in_, mode_);
  }

 private:
  HANDLE in_;
  DWORD mode_ = 0;
  bool on_ = false;
};
#else
int read_byte(char& c) {
  return static_cast<int>(::read(STDIN_FILENO, &c, 1));
}

// If the settings cannot be read, on_ stays false and the destructor leaves the terminal as it is.
class EchoOff {
 public:
  EchoOff() {
    on_ = ::tcgetattr(STDIN_FILENO, &saved_) == 0;
    if (!on_) return;
    termios quiet = saved_;
    quiet.c_lflag &= ~static_cast<tcflag_t>(ECHO);
    ::tcsetattr(STDIN_FILENO, TCSANOW, &quiet);
  }
  ~EchoOff() {
    if (on_) ::tcsetattr(STDIN_FILENO, TCSANOW, &saved_);
  }

 private:
  termios saved_{};
  bool on_ = false;
};
#endif

}  // namespace

bool input_is_terminal() {
#ifdef _WIN32
  return _isatty(0) != 0;
#else
  return ::isatty(STDIN_FILENO) != 0;
#endif
}

std::optional<std::string> read_secret_line(std::string_view prompt) {
  const bool terminal = input_is_terminal();
  if (terminal) {
    std::fwrite(prompt.data(), 1, prompt.size(), stderr);
    std::fflush(stderr);
  }
  std::string line;
  line.reserve(1024);
  // Tells an empty line, which gives an empty string, from an input that ends at once, which gives
  // nothing.
  bool any = false;
  {
    std::optional<EchoOff> quiet;
    if (terminal) quiet.emplace();
    char c = 0;
    while (read_byte(c) == 1) {
      any = true;
      if (c == '\n') break;
      // Characters beyond the reserved room are read but dropped; appending them would reallocate
      // and leave the old storage behind with its contents.
      if (line.size() < line.capacity()) line += c;
    }
    c = 0;
  }
  // The Enter key was not echoed either, so the cursor is moved on here.
  if (terminal) std::fputs("\n", stderr);
  if (!line.empty() && line.back() == '\r') line.pop_back();
  if (!any) return std::nullopt;
  return line;
}

}  // namespace th::ui
