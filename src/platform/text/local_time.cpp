/*
 * Formats the system clock's present time in the local zone.
 */
#include "platform/text/local_time.h"

#include <chrono>
#include <ctime>

namespace th::text {

std::string local_time_now(const char* format) {
  const std::time_t now = std::chrono::system_clock::to_time_t(std::chrono::system_clock::now());
  std::tm local{};
#ifdef _WIN32
  localtime_s(&local, &now);
#else
  localtime_r(&now, &local);
#endif
  char out[64];
  // strftime returns 0 when the result does not fit, which gives an empty string.
  return std::string(out, std::strftime(out, sizeof out, format, &local));
}

}  // namespace th::text
