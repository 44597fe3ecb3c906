#pragma once
// Who makes a change: the account of the operating system and the machine,
// as the history of changes names them.
#include <string>

namespace th::history {

/// The operating-system account the program runs under; "?" when unknown.
std::string os_account();
/// The machine's name; "?" when unknown.
std::string machine_name();
/// The local time now, YYYY-MM-DD HH:MM:SS.
std::string local_time_now();

}  // namespace th::history
