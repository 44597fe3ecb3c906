#include "platform/history/who.h"

#include <cstdlib>
#include <ctime>
#ifndef _WIN32
#include <pwd.h>
#include <unistd.h>
#endif

namespace th::history {
namespace {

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
  char buffer[256] = {};
  std::string name = gethostname(buffer, sizeof buffer - 1) == 0 ? buffer : "";
#endif
  return name.empty() ? "?" : name;
}

std::string local_time_now() {
  const std::time_t now = std::time(nullptr);
  std::tm parts{};
#ifdef _WIN32
  localtime_s(&parts, &now);
#else
  localtime_r(&now, &parts);
#endif
  char out[32];
  std::strftime(out, sizeof out, "%Y-%m-%d %H:%M:%S", &parts);
  return out;
}

}  // namespace th::history
