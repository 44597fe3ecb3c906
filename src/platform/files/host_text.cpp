/*
 * Converts paths, environment values and arguments between the host's form and the UTF-8 used
 * inside the program. The Windows half calls the wide API and passes results through utf8_of();
 * the other half hands the host's bytes on unchanged and leaves argc and argv alone.
 */
#include "platform/files/host_text.h"

#include <cstdlib>
#include <vector>

#ifdef _WIN32
#include <fcntl.h>
#include <io.h>
#include <windows.h>
// windows.h first: shellapi.h builds on its types.
#include <shellapi.h>

#include <cstdio>
#endif

namespace th::files {

std::filesystem::path host_path(std::string_view utf8) {
  return std::filesystem::path(
      std::u8string(reinterpret_cast<const char8_t*>(utf8.data()), utf8.size()));
}

std::string path_text(const std::filesystem::path& path) {
  const std::u8string text = path.u8string();
  return std::string(text.begin(), text.end());
}

#ifdef _WIN32

namespace {

std::string utf8_of(const wchar_t* wide) {
  const int n = ::WideCharToMultiByte(CP_UTF8, 0, wide, -1, nullptr, 0, nullptr, nullptr);
  // The count includes the terminator, so 1 is an empty text and 0 a failed conversion.
  if (n <= 1) return {};
  std::string out(static_cast<std::size_t>(n), '\0');
  ::WideCharToMultiByte(CP_UTF8, 0, wide, -1, out.data(), n, nullptr, nullptr);
  out.pop_back();  // the terminator
  return out;
}

}  // namespace

std::optional<std::string> environment(const char* name) {
  // Going through host_path() turns the UTF-8 name into the wide form that _wgetenv takes.
  const std::wstring wide_name = host_path(name).native();
  const wchar_t* value = ::_wgetenv(wide_name.c_str());
  if (!value || !*value) return std::nullopt;
  return utf8_of(value);
}

std::filesystem::path program_directory() {
  std::vector<wchar_t> name(MAX_PATH);
  for (;;) {
    const DWORD n = ::GetModuleFileNameW(nullptr, name.data(), static_cast<DWORD>(name.size()));
    if (n == 0) return {};
    // A result that fills the whole buffer was cut short; only a smaller count is a complete path.
    // Otherwise the buffer doubles, say from 260 to 520, and the call is repeated.
    if (n < name.size()) return std::filesystem::path(std::wstring(name.data(), n)).parent_path();
    name.resize(name.size() * 2);  // cut short: a longer path than MAX_PATH
  }
}

void use_utf8_io(int& argc, char**& argv) {
  int count = 0;
  wchar_t** wide = ::CommandLineToArgvW(::GetCommandLineW(), &count);
  if (!wide) return;
  // Kept for the whole run, as the runtime keeps its own argv.
  static std::vector<std::string> words;
  static std::vector<char*> pointers;
  words.clear();
  for (int i = 0; i < count; ++i) words.push_back(utf8_of(wide[i]));
  ::LocalFree(wide);
  pointers.clear();
  // Pointers are taken only after the last push_back, since a growing vector moves its strings and
  // would leave earlier pointers dangling.
  for (auto& w : words) pointers.push_back(w.data());
  // Keeps the rule that argv[argc] is null.
  pointers.push_back(nullptr);
  argc = count;
  argv = pointers.data();
  ::SetConsoleOutputCP(CP_UTF8);
  ::_setmode(::_fileno(stdout), _O_BINARY);
  ::_setmode(::_fileno(stderr), _O_BINARY);
}

#else

std::optional<std::string> environment(const char* name) {
  const char* value = std::getenv(name);
  if (!value || !*value) return std::nullopt;
  return std::string(value);
}

std::filesystem::path program_directory() {
  std::error_code ec;
  // Where this link cannot be read, ec is set and the result is an empty path rather than an
  // exception.
  const auto self = std::filesystem::read_symlink("/proc/self/exe", ec);
  return ec ? std::filesystem::path() : self.parent_path();
}

void use_utf8_io(int&, char**&) {}

#endif

}  // namespace th::files
