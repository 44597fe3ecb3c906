#pragma once
// Reading a secret from the console without showing it: the terminal's echo
// is off while the line is typed. The line is read byte by byte into storage
// reserved beforehand, so that no copy of it is left in a stream's buffer.
#include <optional>
#include <string>
#include <string_view>

namespace th::ui {

/// True when standard input is a terminal.
bool input_is_terminal();

/// One line of standard input without its line end; with a terminal the
/// prompt goes to standard error and the typed characters are not echoed.
/// Nothing at the end of the input before any character.
std::optional<std::string> read_secret_line(std::string_view prompt);

}  // namespace th::ui
