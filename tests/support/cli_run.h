#pragma once
// Runs tonghop-cli as a script would: standard output and standard error
// apart, and the exit status. Header-only, since every test program links
// tests/support/*.cpp and not every one needs this.
#include <atomic>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <mutex>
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

/// The contents of a scratch file that caught a child's output, removed.
inline std::string take_output(const std::filesystem::path& file) {
  std::string text = file_bytes(file);
  std::filesystem::remove(file);
  return text;
}

#ifdef _WIN32

/// Runs tonghop-cli with words, each one argument, started directly rather
/// than through cmd.exe: cmd reports any failure to start a program as an
/// unknown command (status 9009), which a test would read as the verb's own
/// status. Standard input is empty.
inline CliRun run_cli(const std::vector<std::string>& words) {
  static std::atomic<int> runs{0};
  const auto scratch = [&](const char* what) {
    return std::filesystem::temp_directory_path() /
           ("th_cli_" + std::string(what) + "_" + std::to_string(process_id()) + "_" +
            std::to_string(runs++));
  };
  const auto out_file = scratch("out"), err_file = scratch("err");
  std::wstring line = command_line(cli_program(), words);
  PROCESS_INFORMATION process{};
  bool started = false;
  DWORD start_error = 0;
  {
    // Our copies of the inheritable handles are closed before another
    // thread starts a child, which would inherit them and keep the files open.
    const std::lock_guard<std::mutex> inheriting(inheritance_mutex());
    SECURITY_ATTRIBUTES inherit{sizeof inherit, nullptr, TRUE};
    const auto open = [&](const std::filesystem::path& p, DWORD access, DWORD disposition) {
      return ::CreateFileW(p.c_str(), access, FILE_SHARE_READ | FILE_SHARE_WRITE, &inherit,
                           disposition, 0, nullptr);
    };
    HANDLE in = open(L"NUL", GENERIC_READ, OPEN_EXISTING);
    HANDLE out = open(out_file, GENERIC_WRITE, CREATE_ALWAYS);
    HANDLE err = open(err_file, GENERIC_WRITE, CREATE_ALWAYS);
    STARTUPINFOW info{};
    info.cb = sizeof info;
    info.dwFlags = STARTF_USESTDHANDLES;
    info.hStdInput = in;
    info.hStdOutput = out;
    info.hStdError = err;
    started = ::CreateProcessW(cli_program().c_str(), line.data(), nullptr, nullptr, TRUE, 0,
                               nullptr, nullptr, &info, &process);
    start_error = started ? 0 : ::GetLastError();
    for (HANDLE h : {in, out, err}) ::CloseHandle(h);
  }
  CliRun run;
  if (started) {
    ::WaitForSingleObject(process.hProcess, INFINITE);
    DWORD code = 0;
    ::GetExitCodeProcess(process.hProcess, &code);
    run.status = static_cast<int>(code);
    ::CloseHandle(process.hThread);
    ::CloseHandle(process.hProcess);
  }
  run.out = take_output(out_file);
  run.err = take_output(err_file);
  if (!started) run.err += "tonghop-cli.exe not started: error " + std::to_string(start_error);
  return run;
}
#else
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
  run.err = take_output(err_file);
  return run;
}
#endif

/// run_cli over the workspace at root: --root root, then words.
inline CliRun run_cli(const std::filesystem::path& root, std::vector<std::string> words) {
  words.insert(words.begin(), {"--root", root.string()});
  return run_cli(words);
}

}  // namespace th::test
