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

/// A caption with Qt's mnemonic mark before its access key, the ASCII letter
/// or digit key of text: where a word begins with it, else where it first
/// occurs; a literal "&" is doubled. The words of text stay as they are, and
/// the key is one a keyboard has (a letter with a diacritic is not).
inline QString with_access_key(std::string_view text, char key) {
  QString caption = to_qstring(text);
  caption.replace(u'&', QStringLiteral("&&"));
  const QChar k = QLatin1Char(key);
  qsizetype at = -1;
  for (qsizetype i = 0; i < caption.size() && at < 0; ++i)
    if (caption[i] == k && (i == 0 || caption[i - 1] == u' ')) at = i;
  if (at < 0) at = caption.indexOf(k);
  if (at >= 0) caption.insert(at, u'&');
  return caption;
}

/// A path chosen in a Qt dialog as a host path.
inline std::filesystem::path to_path(const QString& text) {
  return std::filesystem::path(text.toStdU16String());
}

}  // namespace th::ui
