/*
 * Keeps one process-wide destination for fault details, set by open() and read by write(). Calling
 * open() again replaces both the file and the echo choice.
 */
#include "platform/files/fault_log.h"

#include <cstdio>
#include <fstream>
#include <string>

#include "platform/text/local_time.h"

namespace th::files {

namespace {

struct Sink {
  std::filesystem::path file;
  bool echo = false;
};

Sink& sink() {
  static Sink s;
  return s;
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
  // Opened in append mode for each detail and closed on return, so no handle stays open between
  // calls.
  std::ofstream out(s.file, std::ios::app | std::ios::binary);
  if (out) out << text::local_time_now("%Y-%m-%d %H:%M:%S") << ' ' << detail << '\n';
}

}  // namespace th::files
