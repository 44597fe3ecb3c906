#pragma once
// Runs tonghop-cli as a script would: standard output and standard error
// apart, and the exit status. Header-only, since every test program links
// tests/support/*.cpp and not every one needs this.
#include <sys/wait.h>
#include <unistd.h>

#include <atomic>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

namespace th::test {

/// What a run of tonghop-cli left.
struct CliRun {
  int status = -1;
  std::string out, err;
};

/// The word in single quotes for the shell.
inline std::string shell_quoted(const std::string& word) {
  std::string q = "'";
  for (char c : word) q += c == '\'' ? std::string("'\\''") : std::string(1, c);
  return q + "'";
}

/// Runs tonghop-cli with words, each one argument; prefix (a command such
/// as "timeout 20") runs it when given.
inline CliRun run_cli(const std::vector<std::string>& words, const std::string& prefix = {}) {
  static std::atomic<int> runs{0};
  const auto err_file = std::filesystem::temp_directory_path() /
                        ("th_cli_err_" + std::to_string(::getpid()) + "_" + std::to_string(runs++));
  std::string cmd = (prefix.empty() ? "" : prefix + " ") +
                    shell_quoted(std::string(TH_BINARY_DIR) + "/tonghop-cli");
  for (const auto& w : words) cmd += " " + shell_quoted(w);
  cmd += " 2>" + shell_quoted(err_file.string());
  CliRun run;
  std::FILE* p = ::popen(cmd.c_str(), "r");
  if (!p) return run;
  char buf[4096];
  for (std::size_t n; (n = std::fread(buf, 1, sizeof buf, p)) > 0;) run.out.append(buf, n);
  const int raw = ::pclose(p);
  run.status = WIFEXITED(raw) ? WEXITSTATUS(raw) : -1;
  std::ifstream err(err_file);
  std::stringstream ss;
  ss << err.rdbuf();
  run.err = ss.str();
  std::filesystem::remove(err_file);
  return run;
}

/// run_cli over the workspace at root: --root root, then words.
inline CliRun run_cli(const std::filesystem::path& root, std::vector<std::string> words) {
  words.insert(words.begin(), {"--root", root.string()});
  return run_cli(words);
}

}  // namespace th::test
