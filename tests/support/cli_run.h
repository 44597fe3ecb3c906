#pragma once
// Runs tonghop-cli as a script would: standard output and standard error
// apart, and the exit status. Header-only, since every test program links
// tests/support/*.cpp and not every one needs this.
#include <atomic>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "support/host.h"

namespace th::test {

/// What a run of tonghop-cli left.
struct CliRun {
  int status = -1;
  std::string out, err;
};

/// The tonghop-cli of this build.
inline std::filesystem::path cli_program() {
#ifdef _WIN32
  return std::filesystem::path(TH_BINARY_DIR) / "tonghop-cli.exe";
#else
  return std::filesystem::path(TH_BINARY_DIR) / "tonghop-cli";
#endif
}

/// Runs tonghop-cli with words, each one argument; prefix (a command such
/// as "timeout 20") runs it when given.
inline CliRun run_cli(const std::vector<std::string>& words, const std::string& prefix = {}) {
  static std::atomic<int> runs{0};
  const auto err_file =
      std::filesystem::temp_directory_path() /
      ("th_cli_err_" + std::to_string(process_id()) + "_" + std::to_string(runs++));
  std::string cmd = (prefix.empty() ? "" : prefix + " ") + shell_quoted(cli_program().string());
  for (const auto& w : words) cmd += " " + shell_quoted(w);
  cmd += " 2>" + shell_quoted(err_file.string());
  CliRun run;
  run.out = run_command(cmd, run.status);
  {
    // Closed before the removal: Windows keeps an open file.
    std::ifstream err(err_file);
    std::stringstream ss;
    ss << err.rdbuf();
    run.err = ss.str();
  }
  std::filesystem::remove(err_file);
  return run;
}

/// run_cli over the workspace at root: --root root, then words.
inline CliRun run_cli(const std::filesystem::path& root, std::vector<std::string> words) {
  words.insert(words.begin(), {"--root", root.string()});
  return run_cli(words);
}

}  // namespace th::test
