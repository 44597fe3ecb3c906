/*
 * Appends dated fault details to a file and can echo them to standard error, with one destination
 * shared by the whole process.
 */
#include "platform/files/fault_log.h"

#include <chrono>
#include <cstdio>
#include <ctime>
#include <fstream>
#include <string>

namespace th::files {

namespace {

struct Sink {
  std::filesystem::path file;
  bool echo = false;
};

// Built on first use, with an empty path and no echo, so a write() before open() does nothing.
Sink& sink() {
  static Sink s;
  return s;
}

std::string now() {
  const std::time_t t = std::chrono::system_clock::to_time_t(std::chrono::system_clock::now());
  std::tm local{};
#ifdef _WIN32
  localtime_s(&local, &t);
#else
  localtime_r(&t, &local);
#endif
  char buf[32];
  std::strftime(buf, sizeof buf, "%Y-%m-%d %H:%M:%S", &local);
  return buf;
}

}  // namespace

void FaultLog::open(std::filesystem::path file, bool echo) {
  sink() = {std::move(file), echo};
}

void FaultLog::write(std::string_view detail) {
  const Sink& s = sink();
  if (s.echo) {
    std::fprintf(stderr, "%.*s\n", static_cast<int>(detail.size()), detail.data());
    std::fflush(stderr);
  }
  if (s.file.empty()) return;
  // Opened anew for each detail, so the line is handed to the system before write() returns.
  std::ofstream out(s.file, std::ios::app | std::ios::binary);
  if (out) out << now() << ' ' << detail << '\n';
}

}  // namespace th::files
