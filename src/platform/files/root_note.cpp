/*
 * Builds the text that tells where the logical root lies on this machine, or nothing when the
 * given root already spells it. The root is tidied and compared as given; only then is it made
 * absolute for the message.
 */
#include "platform/files/root_note.h"

#include <algorithm>
#include <system_error>

#include "platform/files/workspace.h"

namespace th::files {

namespace {

std::string utf8(const std::filesystem::path& p) {
  const std::u8string text = p.u8string();
  return std::string(text.begin(), text.end());
}

// The path without "." and ".." steps and without a trailing separator.
std::filesystem::path tidy(const std::filesystem::path& p) {
  std::filesystem::path out = p.lexically_normal();
  // Normalising keeps a trailing separator: "/data/huyen/" has an empty filename, so its parent
  // "/data/huyen" is taken. A bare "/" has no relative part and stays.
  if (!out.has_filename() && out.has_relative_path()) out = out.parent_path();
  return out;
}

bool is_logical_root(std::string text) {
  while (text.size() > kRoot.size() && (text.back() == '\\' || text.back() == '/')) text.pop_back();
  auto fold = [](char c) {
    if (c == '/') return '\\';
    return c >= 'A' && c <= 'Z' ? static_cast<char>(c - 'A' + 'a') : c;
  };
  // Both ends are given, so lengths must agree too: "c:/HUYEN" matches, "C:\huyen2" does not.
  return std::equal(text.begin(), text.end(), kRoot.begin(), kRoot.end(),
                    [&](char a, char b) { return fold(a) == fold(b); });
}

}  // namespace

std::optional<std::string> root_note(const std::filesystem::path& root) {
  if (is_logical_root(utf8(tidy(root)))) return std::nullopt;
  std::error_code ec;
  const std::filesystem::path absolute = std::filesystem::absolute(root, ec);
  return std::string(kRoot) + " = " + utf8(tidy(ec ? root : absolute));
}

}  // namespace th::files
