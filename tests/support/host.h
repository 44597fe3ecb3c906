#pragma once
// What the tests need of the host beyond the standard library, the same on
// POSIX and on Windows (the cross build runs its tests under wine):
// environment variables, scratch directories, commands run through the shell
// and a copy of the test program run as a child to be killed.
#include <atomic>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <ctime>
#include <filesystem>
#include <fstream>
#include <mutex>
#include <optional>
#include <sstream>
#include <string>
#include <vector>

#ifdef _WIN32
#include <windows.h>
#else
#include <fcntl.h>
#include <signal.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>
extern char** environ;
#endif

namespace th::test {

/// The id of this process, for names of scratch files.
inline unsigned long process_id() {
#ifdef _WIN32
  return ::GetCurrentProcessId();
#else
  return static_cast<unsigned long>(::getpid());
#endif
}

/// The bytes of the file at p; empty when it cannot be read.
inline std::string file_bytes(const std::filesystem::path& p) {
  std::ifstream in(p, std::ios::binary);
  std::stringstream s;
  s << in.rdbuf();
  return s.str();
}

/// Sets an environment variable, or removes it when value is nothing.
inline void set_environment(const char* name, const std::optional<std::string>& value) {
#ifdef _WIN32
  ::_putenv_s(name, value ? value->c_str() : "");
#else
  if (value)
    ::setenv(name, value->c_str(), 1);
  else
    ::unsetenv(name);
#endif
}

/// Today's date and time on the local clock.
inline std::tm local_now() {
  const std::time_t now = std::time(nullptr);
  std::tm tm{};
#ifdef _WIN32
  localtime_s(&tm, &now);
#else
  localtime_r(&now, &tm);
#endif
  return tm;
}

/// A new empty directory in the temp directory, its name starting with prefix.
inline std::filesystem::path make_scratch_dir(const std::string& prefix) {
  static std::atomic<unsigned> counter{0};
  const auto stamp = std::chrono::steady_clock::now().time_since_epoch().count();
  for (;;) {
    const auto dir = std::filesystem::temp_directory_path() /
                     (prefix + std::to_string(process_id()) + "_" + std::to_string(stamp % 100000) +
                      "_" + std::to_string(counter++));
    if (std::filesystem::create_directory(dir)) return dir;
  }
}

/// The word as one argument for the shell popen() runs (sh, or cmd.exe).
inline std::string shell_quoted(const std::string& word) {
#ifdef _WIN32
  std::string q = "\"";
  for (char c : word) q += c == '"' ? std::string("\\\"") : std::string(1, c);
  return q + "\"";
#else
  std::string q = "'";
  for (char c : word) q += c == '\'' ? std::string("'\\''") : std::string(1, c);
  return q + "'";
#endif
}

/// Runs command through the shell; gives its standard output and sets
/// status to its exit status (-1 when it did not run or did not exit).
inline std::string run_command(const std::string& command, int& status) {
#ifdef _WIN32
  // cmd.exe /c drops the first and the last quote of a line that starts
  // with one; a pair around the whole line is what it drops.
  std::FILE* p = ::_popen(("\"" + command + "\"").c_str(), "rb");
#else
  std::FILE* p = ::popen(command.c_str(), "r");
#endif
  status = -1;
  std::string out;
  if (!p) return out;
  char buf[4096];
  for (std::size_t n; (n = std::fread(buf, 1, sizeof buf, p)) > 0;) out.append(buf, n);
#ifdef _WIN32
  status = ::_pclose(p);
#else
  const int raw = ::pclose(p);
  status = WIFEXITED(raw) ? WEXITSTATUS(raw) : -1;
#endif
  return out;
}

#ifdef _WIN32
/// Held from the opening of the inheritable handles a child is given to the
/// closing of the parent's copies: a child started meanwhile by another thread
/// would inherit them too.
inline std::mutex& inheritance_mutex() {
  static std::mutex m;
  return m;
}

/// The command line that the C runtime of program splits back into program
/// and args (UTF-8 words): each word quoted, a quote inside escaped, and the
/// backslashes before a quote doubled.
inline std::wstring command_line(const std::filesystem::path& program,
                                 const std::vector<std::string>& args) {
  const auto quoted = [](const std::wstring& word) {
    std::wstring q = L"\"";
    std::size_t backslashes = 0;
    for (wchar_t c : word) {
      if (c == L'\\') {
        ++backslashes;
        continue;
      }
      q.append(c == L'"' ? 2 * backslashes + 1 : backslashes, L'\\');
      backslashes = 0;
      q += c;
    }
    q.append(2 * backslashes, L'\\');
    return q + L"\"";
  };
  std::wstring line = quoted(program.wstring());
  for (const auto& a : args)
    line += L" " + quoted(std::filesystem::path(std::u8string(a.begin(), a.end())).wstring());
  return line;
}
#endif

/// A program started to be killed, its output going nowhere.
class ChildProcess {
 public:
  /// Starts program with args.
  ChildProcess(const std::filesystem::path& program, const std::vector<std::string>& args) {
    start(program, args);
  }
  /// Starts a copy of this test program running the tests of filter with
  /// one more environment variable, which tells the test it is the child.
  ChildProcess(const std::string& filter, const char* name, const std::string& value) {
    set_environment(name, value);
    start(this_program(), {"--gtest_filter=" + filter});
    set_environment(name, std::nullopt);
  }
  ChildProcess(const ChildProcess&) = delete;
  ChildProcess& operator=(const ChildProcess&) = delete;
  ~ChildProcess() { kill(); }

  /// True when the child was started.
  bool started() const {
#ifdef _WIN32
    return process_ != nullptr;
#else
    return pid_ > 0;
#endif
  }

  /// Waits for the child to end by itself; its exit code.
  int wait() {
    if (!started()) return -1;
#ifdef _WIN32
    ::WaitForSingleObject(process_, INFINITE);
    reap();
#else
    int status = 0;
    ::waitpid(pid_, &status, 0);
    exit_code_ = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
    pid_ = -1;
#endif
    return exit_code_;
  }

  /// Kills the child at once and waits for its end; true when it was still
  /// running, false when it had ended by itself (exit_code() tells how).
  bool kill() {
    if (!started()) return false;
    bool running = false;
#ifdef _WIN32
    running = ::WaitForSingleObject(process_, 0) == WAIT_TIMEOUT;
    if (running) ::TerminateProcess(process_, 137);
    ::WaitForSingleObject(process_, INFINITE);
    reap();
#else
    ::kill(pid_, SIGKILL);
    int status = 0;
    ::waitpid(pid_, &status, 0);
    running = WIFSIGNALED(status) && WTERMSIG(status) == SIGKILL;
    exit_code_ = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
    pid_ = -1;
#endif
    return running;
  }

  /// The exit code of a child that ended by itself.
  int exit_code() const {
    return exit_code_;
  }

 private:
#ifdef _WIN32
  static std::filesystem::path this_program() {
    wchar_t self[MAX_PATH];
    ::GetModuleFileNameW(nullptr, self, MAX_PATH);
    return self;
  }

  void start(const std::filesystem::path& program, const std::vector<std::string>& args) {
    std::wstring line = command_line(program, args);
    const std::lock_guard<std::mutex> inheriting(inheritance_mutex());
    SECURITY_ATTRIBUTES inherit{sizeof inherit, nullptr, TRUE};
    HANDLE nul = ::CreateFileW(L"NUL", GENERIC_WRITE, FILE_SHARE_READ | FILE_SHARE_WRITE, &inherit,
                               OPEN_EXISTING, 0, nullptr);
    STARTUPINFOW info{};
    info.cb = sizeof info;
    info.dwFlags = STARTF_USESTDHANDLES;
    info.hStdOutput = info.hStdError = nul;
    PROCESS_INFORMATION process{};
    if (::CreateProcessW(program.c_str(), line.data(), nullptr, nullptr, TRUE, 0, nullptr, nullptr,
                         &info, &process)) {
      ::CloseHandle(process.hThread);
      process_ = process.hProcess;
    }
    ::CloseHandle(nul);
  }

  void reap() {
    DWORD code = 0;
    ::GetExitCodeProcess(process_, &code);
    exit_code_ = static_cast<int>(code);
    ::CloseHandle(process_);
    process_ = nullptr;
  }

  HANDLE process_ = nullptr;
#else
  static std::filesystem::path this_program() {
    return std::filesystem::read_symlink("/proc/self/exe");
  }

  void start(const std::filesystem::path& program, const std::vector<std::string>& args) {
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_addopen(&actions, 1, "/dev/null", O_WRONLY, 0);
    posix_spawn_file_actions_addopen(&actions, 2, "/dev/null", O_WRONLY, 0);
    std::vector<std::string> words{program.string()};
    words.insert(words.end(), args.begin(), args.end());
    std::vector<char*> argv;
    for (auto& w : words) argv.push_back(w.data());
    argv.push_back(nullptr);
    if (posix_spawn(&pid_, program.c_str(), &actions, nullptr, argv.data(), environ) != 0)
      pid_ = -1;
    posix_spawn_file_actions_destroy(&actions);
  }

  pid_t pid_ = -1;
#endif
  int exit_code_ = 0;
};

}  // namespace th::test

/// Skips the rest of a test that checks its results with programs of the
/// Linux host (python3 with xlrd, dbf or dbfread; zcat): the Windows build,
/// run under wine, cannot start them.
#ifdef _WIN32
#define TH_SKIP_WITHOUT_LINUX_TOOLS()                                                   \
  GTEST_SKIP() << "checked by Linux programs (python3 readers, zcat) that the Windows " \
                  "build cannot start"
#else
#define TH_SKIP_WITHOUT_LINUX_TOOLS() static_cast<void>(0)
#endif
