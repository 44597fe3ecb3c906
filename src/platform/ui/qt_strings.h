#pragma once
// The domain speaks UTF-8 std::string and std::filesystem::path; Qt speaks
// QString. These are the only crossings, so that no view converts on its own.
#include <QString>
#include <filesystem>
#include <string>
#include <string_view>

namespace th::ui {

/// A UTF-8 text as a QString.
inline QString to_qstring(std::string_view utf8) {
  return QString::fromUtf8(utf8.data(), static_cast<qsizetype>(utf8.size()));
}

inline QString to_qstring(const std::string& utf8) {
  return to_qstring(std::string_view(utf8));
}
inline QString to_qstring(const char* utf8) {
  return QString::fromUtf8(utf8);
}

/// A host path as a QString, through UTF-16 so that non-ASCII names survive on every host.
inline QString to_qstring(const std::filesystem::path& path) {
  return QString::fromStdU16String(path.u16string());
}

/// A QString as UTF-8 bytes.
inline std::string to_utf8(const QString& text) {
  return text.toStdString();
}

/// A path chosen in a Qt dialog as a host path.
inline std::filesystem::path to_path(const QString& text) {
  return std::filesystem::path(text.toStdU16String());
}

}  // namespace th::ui
