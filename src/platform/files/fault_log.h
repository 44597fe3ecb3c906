#pragma once
// The details that messages leave out: host paths and the words of the table
// engine or the system. The person at the program reads a message in the
// system's language naming logical paths; whoever looks into a fault reads
// the details here, one dated line each, in a log file of the workspace and,
// when asked for (tonghop-cli --verbose), on standard error as well.
#include <filesystem>
#include <string_view>

namespace th::files {

/// The log of the process: like standard error, one for the whole run.
class FaultLog {
 public:
  /// Details go to the end of file (made when its folder exists, never the
  /// folder itself) and, with echo, to standard error too.
  static void open(std::filesystem::path file, bool echo);
  /// Writes one detail. Before open(), or when the file cannot be written,
  /// the detail goes only where echo sends it: the message told the user.
  static void write(std::string_view detail);
};

}  // namespace th::files
