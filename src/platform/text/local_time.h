#pragma once
// The local time now as text, for stamps in logs, histories and folder names.
#include <string>

namespace th::text {

/// The local time now, formatted by strftime's format (at most 63 bytes of
/// result).
std::string local_time_now(const char* format);

}  // namespace th::text
