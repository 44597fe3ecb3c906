/*
 * Names the account, machine and time of a change, reading the system afresh on each call; an
 * account or machine name that comes out empty becomes "?".
 */
#include "platform/history/who.h"

#include <cstdlib>
#ifndef _WIN32
#include <pwd.h>
#include <unistd.h>
#endif

#include "platform/text/local_time.h"

namespace th::history {
namespace {

// An unset variable and an empty one both give an empty string, so callers test only for empty.
std::string environment(const char* name) {
  const char* v = std::getenv(name);
  return v && *v ? std::string(v) : std::string();
}

}  // namespace

std::string os_account() {
#ifdef _WIN32
  std::string name = environment("USERNAME");
#else
  std::string name = environment("USER");
  if (name.empty())
    if (const passwd* pw = getpwuid(getuid()); pw && pw->pw_name) name = pw->pw_name;
#endif
  return name.empty() ? "?" : name;
}

std::string machine_name() {
#ifdef _WIN32
  std::string name = environment("COMPUTERNAME");
#else
  // One byte less than the buffer is offered, so the zeroed last byte still ends a name that was
  // cut short.
  char buffer[256] = {};
  std::string name = gethostname(buffer, sizeof buffer - 1) == 0 ? buffer : "";
#endif
  return name.empty() ? "?" : name;
}

std::string local_time_now() {
  return text::local_time_now("%Y-%m-%d %H:%M:%S");
}

}  // namespace th::history
