#pragma once
// Paths as the offices know them (C:\huyen\B01A_09\Data\H01A0609.F05) and
// their place on this machine. The root C:\huyen is the workspace root; on a
// case-sensitive file system every component is matched without regard to
// case, so delivered SYSDATA\QT1A.DBF is found; new files get the spelling
// they are given.
#include <filesystem>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "platform/result.h"

namespace th::files {

/// A path in the system's own Windows form, rooted at C:\huyen.
class LogicalPath {
 public:
  LogicalPath() = default;
  explicit LogicalPath(std::string text) : text_(std::move(text)) {}
  /// The path as messages show it.
  const std::string& str() const { return text_; }
  bool empty() const { return text_.empty(); }
  /// This path followed by "\" and name.
  LogicalPath operator/(std::string_view name) const;
  /// The part after the last "\".
  std::string filename() const;
  /// Everything before the last "\".
  LogicalPath parent() const;
  bool operator==(const LogicalPath&) const = default;

 private:
  std::string text_;
};

/// The logical root every system path starts with.
inline constexpr std::string_view kRoot = "C:\\huyen";

/// Maps logical paths to the host and does the file operations of the system.
class Workspace {
 public:
  /// root: the host directory standing for C:\huyen.
  explicit Workspace(std::filesystem::path root);
  /// --root DIR when given, else TONGHOP_ROOT, else C:\huyen on Windows and ~/huyen elsewhere.
  static std::filesystem::path default_root(const std::optional<std::string>& root_option);

  const std::filesystem::path& root() const { return root_; }
  /// The host path of a logical path: existing components found without
  /// regard to case, missing ones spelt as given. A path that would leave the
  /// root (through "..") or that does not start at C:\huyen is an error.
  Result<std::filesystem::path> host(const LogicalPath& p) const;
  /// host() that throws std::runtime_error naming the path on failure.
  std::filesystem::path host_or_throw(const LogicalPath& p) const;
  /// The first host path under the root that text names (as the engine's and
  /// the system's messages begin, "path: ..."), written as its logical path;
  /// nothing when text names none.
  std::optional<LogicalPath> logical_in(std::string_view text) const;

  bool exists(const LogicalPath& p) const;
  /// Makes the directory and its missing parents.
  Status make_dirs(const LogicalPath& p) const;
  /// Copies a file, replacing the target through a new file renamed into place.
  Status copy_file(const LogicalPath& from, const LogicalPath& to) const;
  /// Erases a file when it exists; a missing file is passed over in silence.
  /// A file that is there and cannot be erased throws std::runtime_error.
  void erase(const LogicalPath& p) const;
  /// Erases every file of dir whose name matches pattern (* and ?), without
  /// regard to case, e.g. "*.idx"; throws like erase.
  void erase_matching(const LogicalPath& dir, std::string_view pattern) const;

  /// The search path for files named without a directory, in order.
  void set_search_path(std::vector<LogicalPath> dirs) { search_path_ = std::move(dirs); }
  const std::vector<LogicalPath>& search_path() const { return search_path_; }
  /// The first directory of the search path holding a file name (without
  /// regard to case); the caller puts the default directory first.
  std::optional<LogicalPath> find_on_search_path(std::string_view name) const;

 private:
  std::filesystem::path root_;
  std::vector<LogicalPath> search_path_;
};

/// Writes bytes to path through a new file beside it renamed into place, so a
/// crash leaves the old file or the new one, never a torn one.
Status write_file_atomically(const std::filesystem::path& path, std::string_view bytes);

}  // namespace th::files
