#include "platform/files/workspace.h"

#include "platform/files/fault_log.h"

#include <algorithm>
#include <stdexcept>
#include <system_error>

#include "platform/files/atomic_file.h"
#include "platform/files/host_text.h"
#include "platform/files/native_file.h"

namespace th::files {
namespace fs = std::filesystem;

namespace {

bool is_separator(char c) {
  return c == '\\' || c == '/';
}

char fold(char c) {
  return c >= 'A' && c <= 'Z' ? static_cast<char>(c - 'A' + 'a') : c;
}

bool same_ignoring_case(std::string_view a, std::string_view b) {
  return std::equal(a.begin(), a.end(), b.begin(), b.end(),
                    [](char x, char y) { return fold(x) == fold(y); });
}

// * matches any run of characters, ? any one; letters without regard to case.
bool wildcard_match(std::string_view pattern, std::string_view name) {
  std::size_t p = 0, n = 0, star = std::string_view::npos, resume = 0;
  while (n < name.size()) {
    if (p < pattern.size() && (pattern[p] == '?' || fold(pattern[p]) == fold(name[n]))) {
      ++p, ++n;
    } else if (p < pattern.size() && pattern[p] == '*') {
      star = p++;
      resume = n;
    } else if (star != std::string_view::npos) {
      p = star + 1;
      n = ++resume;
    } else {
      return false;
    }
  }
  while (p < pattern.size() && pattern[p] == '*') ++p;
  return p == pattern.size();
}

// The entry of dir spelt like name up to case: the exact spelling when it is
// there, else the first in name order, so that the choice does not depend on
// the order in which the directory lists its entries. Where the file system
// folds case itself, it finds the entry and tells its spelling in one
// look-up, and a scan of a large directory for every file opened would only
// cost time.
std::optional<fs::path> find_ignoring_case(const fs::path& dir, const std::string& name) {
#ifdef _WIN32
  if (auto held = held_name(dir, name)) return dir / host_path(*held);
  return std::nullopt;
#else
  std::error_code ec;
  if (fs::exists(dir / name, ec)) return dir / name;
  std::optional<std::string> best;
  for (fs::directory_iterator it(dir, ec), end; !ec && it != end; it.increment(ec)) {
    const std::string entry = path_text(it->path().filename());
    if (same_ignoring_case(entry, name) && (!best || entry < *best)) best = entry;
  }
  if (!best) return std::nullopt;
  return dir / *best;
#endif
}

}  // namespace

LogicalPath LogicalPath::operator/(std::string_view name) const {
  if (name.empty()) return *this;
  if (text_.empty() || is_separator(text_.back())) return LogicalPath(text_ + std::string(name));
  return LogicalPath(text_ + "\\" + std::string(name));
}

std::string LogicalPath::filename() const {
  const auto at = text_.find_last_of("\\/");
  return at == std::string::npos ? text_ : text_.substr(at + 1);
}

LogicalPath LogicalPath::parent() const {
  const auto at = text_.find_last_of("\\/");
  return at == std::string::npos ? LogicalPath() : LogicalPath(text_.substr(0, at));
}

Workspace::Workspace(fs::path root) : root_(std::move(root)) {}

fs::path Workspace::default_root(const std::optional<std::string>& root_option) {
  if (root_option && !root_option->empty()) return fs::absolute(host_path(*root_option));
  if (const auto env = environment("TONGHOP_ROOT")) return fs::absolute(host_path(*env));
#ifdef _WIN32
  return fs::path(L"C:\\huyen");
#else
  return host_path(environment("HOME").value_or(".")) / "huyen";
#endif
}

Result<fs::path> Workspace::host(const LogicalPath& p) const {
  const std::string& text = p.str();
  const bool rooted =
      text.size() >= kRoot.size() &&
      same_ignoring_case(std::string_view(text).substr(0, 2), "c:") && is_separator(text[2]) &&
      same_ignoring_case(std::string_view(text).substr(3, kRoot.size() - 3), kRoot.substr(3)) &&
      (text.size() == kRoot.size() || is_separator(text[kRoot.size()]));
  if (!rooted)
    return Result<fs::path>::failure("Đường dẫn không thuộc thư mục " + std::string(kRoot) + ": " +
                                     text);

  std::vector<std::string> parts;
  std::size_t start = kRoot.size();
  while (start < text.size()) {
    const auto end = std::min(text.find_first_of("\\/", start), text.size());
    const std::string part = text.substr(start, end - start);
    start = end + 1;
    if (part.empty() || part == ".") continue;
    if (part == "..") {
      if (parts.empty())
        return Result<fs::path>::failure("Đường dẫn ra ngoài thư mục " + std::string(kRoot) + ": " +
                                         text);
      parts.pop_back();
      continue;
    }
    // A drive or stream name inside a component, or a NUL, would make the
    // host read something else than the path says.
    if (part.find_first_of(std::string_view(":\0", 2)) != std::string::npos)
      return Result<fs::path>::failure("Tên tệp không hợp lệ: " + text);
    parts.push_back(part);
  }

  fs::path out = root_;
  bool searching = true;
  for (const auto& part : parts) {
    if (searching) {
      if (auto found = find_ignoring_case(out, part)) {
        out = std::move(*found);
        continue;
      }
      searching = false;  // below a missing directory nothing can exist
    }
    out /= host_path(part);
  }
  return out;
}

std::optional<LogicalPath> Workspace::logical_in(std::string_view text) const {
  constexpr char kSeparator = fs::path::preferred_separator;
  std::string root = path_text(root_);
  while (root.size() > 1 && root.back() == kSeparator) root.pop_back();
  std::size_t at = text.find(root);
  while (at != std::string_view::npos) {
    const std::size_t end = at + root.size();
    if (end == text.size() || text[end] == kSeparator || text[end] == ':') break;
    at = text.find(root, end);  // another directory whose name begins alike
  }
  if (at == std::string_view::npos) return std::nullopt;
  std::string_view rest = text.substr(at + root.size());
  // The path ends where the message goes on: at ": ", or at the bracket
  // that the standard library's errors close it with.
  rest = rest.substr(0, std::min({rest.find(": "), rest.find(']'), rest.find('\n'), rest.size()}));
  std::string logical(kRoot);
  // Windows takes both separators; a path built from a literal may hold either.
  for (const char c : rest) logical += c == kSeparator || c == '/' ? '\\' : c;
  return LogicalPath(std::move(logical));
}

fs::path Workspace::host_or_throw(const LogicalPath& p) const {
  auto h = host(p);
  if (!h) throw std::runtime_error(h.error());
  return std::move(h).value();
}

bool Workspace::exists(const LogicalPath& p) const {
  auto h = host(p);
  std::error_code ec;
  return h && fs::exists(*h, ec);
}

Status Workspace::make_dirs(const LogicalPath& p) const {
  auto h = host(p);
  if (!h) return Status::failure(h.error());
  std::error_code ec;
  fs::create_directories(*h, ec);
  if (ec || !fs::is_directory(*h)) {
    FaultLog::write(p.str() + " (" + h->string() + "): " + ec.message());
    return Status::failure("Không tạo được thư mục " + p.str() + "!");
  }
  return Status::success();
}

Status Workspace::copy_file(const LogicalPath& from, const LogicalPath& to) const {
  auto source = host(from);
  if (!source) return Status::failure(source.error());
  auto target = host(to);
  if (!target) return Status::failure(target.error());
  // Reading a FIFO or a device would wait for a writer that never comes.
  std::error_code ec;
  if (fs::exists(*source, ec) && !fs::is_regular_file(*source, ec))
    return Status::failure("Không sao chép được " + from.str() + " sang " + to.str() +
                           ": not a regular file");
  const Status copied = copy_file_atomically(*source, *target);
  if (!copied) {
    FaultLog::write(from.str() + " -> " + to.str() + ": " + copied.error);
    return Status::failure("Không sao chép được " + from.str() + " sang " + to.str() + "!",
                           copied.kind);
  }
  return copied;
}

void Workspace::erase(const LogicalPath& p) const {
  const fs::path h = host_or_throw(p);
  std::error_code ec;
  if (fs::is_directory(h, ec)) return;
  if (!fs::remove(h, ec) && ec && ec != std::errc::no_such_file_or_directory) {
    FaultLog::write(p.str() + " (" + path_text(h) + "): " + ec.message());
    throw std::runtime_error("Không xóa được " + p.str() + "!");
  }
}

void Workspace::erase_matching(const LogicalPath& dir, std::string_view pattern) const {
  const fs::path h = host_or_throw(dir);
  std::error_code ec;
  std::vector<fs::path> doomed;
  for (fs::directory_iterator it(h, ec), end; !ec && it != end; it.increment(ec)) {
    std::error_code type_ec;
    if (!it->is_directory(type_ec) && wildcard_match(pattern, path_text(it->path().filename())))
      doomed.push_back(it->path());
  }
  for (const auto& file : doomed) {
    if (!fs::remove(file, ec) && ec && ec != std::errc::no_such_file_or_directory) {
      const auto logical = dir / path_text(file.filename());
      FaultLog::write(logical.str() + " (" + path_text(file) + "): " + ec.message());
      throw std::runtime_error("Không xóa được " + logical.str() + "!");
    }
  }
}

std::optional<LogicalPath> Workspace::find_on_search_path(std::string_view name) const {
  for (const auto& dir : search_path_) {
    auto h = host(dir / name);
    std::error_code ec;
    if (h && fs::is_regular_file(*h, ec)) return dir;
  }
  return std::nullopt;
}

}  // namespace th::files
