/*
 * Builds and recognises the names of temporary files, and removes those whose process has ended.
 * temporary_beside puts the process id into the name, temporary_name reads it back, and
 * remove_dead_temporaries uses it to tell a leftover from a file still being written. The builder
 * and the parser must therefore change together.
 */
#include "platform/files/temporary_names.h"

#include <atomic>
#include <charconv>
#include <string>
#include <system_error>

#include "platform/files/file_lock.h"
#include "platform/files/native_file.h"

namespace th::files {
namespace {

bool all_digits(std::string_view s) {
  if (s.empty()) return false;
  for (char c : s)
    if (c < '0' || c > '9') return false;
  return true;
}

// "digits-digits", the first part's value in first.
bool number_pair(std::string_view s, unsigned long& first) {
  const auto dash = s.find('-');
  if (dash == std::string_view::npos) return false;
  const auto a = s.substr(0, dash), b = s.substr(dash + 1);
  if (!all_digits(a) || !all_digits(b)) return false;
  // The second part is only checked for digits; a first part too large for unsigned long fails
  // here, and the name is not recognised.
  return std::from_chars(a.data(), a.data() + a.size(), first).ec == std::errc();
}

}  // namespace

std::optional<TemporaryName> temporary_name(std::string_view name) {
  unsigned long first = 0;
  if (const auto at = name.rfind(".tmp"); at != std::string_view::npos && at > 0) {
    // "QT1A.DBF.tmp4711-0" leaves "4711-0" after the marker, so the pid is 4711.
    if (number_pair(name.substr(at + 4), first)) return TemporaryName{first};
  }
  if (name.ends_with(".tmp")) {
    const auto body = name.substr(0, name.size() - 4);
    if (const auto at = body.rfind(".~"); at != std::string_view::npos && at > 0)
      if (number_pair(body.substr(at + 2), first)) return TemporaryName{std::nullopt};
  }
  return std::nullopt;
}

std::filesystem::path temporary_beside(const std::filesystem::path& target) {
  // Atomic, so that threads asking for the same target at once get different names.
  static std::atomic<unsigned> counter{0};
  auto name = target;
  name += ".tmp" + std::to_string(process_id()) + "-" + std::to_string(counter++);
  return name;
}

void remove_dead_temporaries(const std::filesystem::path& target) {
  namespace fs = std::filesystem;
  const std::string stem = target.filename().string() + ".tmp";
  std::error_code ec;
  for (fs::directory_iterator it(target.parent_path(), ec), end; !ec && it != end;
       it.increment(ec)) {
    const std::string name = it->path().filename().string();
    if (!name.starts_with(stem)) continue;
    const auto temp = temporary_name(name);
    std::error_code kind_ec;
    // A name without a process id is kept, as nothing tells whether its writer still runs.
    if (!temp || !temp->pid || !it->is_regular_file(kind_ec) || process_running(*temp->pid))
      continue;
    // Kept apart from ec, which ends the loop: one file that cannot be removed does not stop the
    // rest.
    std::error_code remove_ec;
    fs::remove(it->path(), remove_ec);
  }
}

}  // namespace th::files
