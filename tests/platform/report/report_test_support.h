#pragma once
// What the report tests share: the Qt application the text engine needs,
// poppler's tools to read rendered PDF files back, and jobs built in code.
#include <QGuiApplication>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <memory>
#include <set>
#include <sstream>
#include <string>

#include "platform/report/report_job.h"

namespace th::report::test {

/// Creates the QGuiApplication once: offscreen, but on Windows, whose Qt has
/// no offscreen platform.
inline void ensure_gui_application() {
  static int argc = 1;
  static char name[] = "report_tests";
  static char* argv[] = {name, nullptr};
  if (QGuiApplication::instance()) return;
#ifndef _WIN32
  if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
#endif
  static QGuiApplication app(argc, argv);
}

/// Standard output of a shell command, empty when it fails.
inline std::string run(const std::string& command) {
  std::unique_ptr<FILE, int (*)(FILE*)> pipe(popen(command.c_str(), "r"), pclose);
  if (!pipe) return {};
  std::string out;
  char buf[4096];
  for (std::size_t n; (n = fread(buf, 1, sizeof buf, pipe.get())) > 0;) out.append(buf, n);
  return out;
}

inline bool have_poppler() {
  return !run("command -v pdftotext && command -v pdfinfo").empty();
}

/// The text of one page (from 1) of a PDF file, or of all pages when page is 0.
inline std::string pdf_text(const std::filesystem::path& pdf, int page = 0) {
  const std::string pages =
      page ? " -f " + std::to_string(page) + " -l " + std::to_string(page) : "";
  return run("pdftotext -layout" + pages + " '" + pdf.string() + "' - 2>/dev/null");
}

/// pdfinfo's report on a PDF file.
inline std::string pdf_info(const std::filesystem::path& pdf) {
  return run("pdfinfo '" + pdf.string() + "' 2>/dev/null");
}

/// The font families of a PDF file as pdffonts names them: the name before
/// any "-Bold", "-Italic" or the like, and without a subset prefix.
inline std::set<std::string> pdf_font_families(const std::filesystem::path& pdf) {
  std::set<std::string> families;
  std::istringstream lines(run("pdffonts '" + pdf.string() + "' 2>/dev/null"));
  std::string line;
  for (int skip = 2; skip > 0 && std::getline(lines, line); --skip) {
  }
  while (std::getline(lines, line)) {
    std::string name = line.substr(0, line.find(' '));
    if (const auto plus = name.find('+'); plus != std::string::npos) name = name.substr(plus + 1);
    if (!name.empty()) families.insert(name.substr(0, name.find('-')));
  }
  return families;
}

inline int pdf_pages(const std::filesystem::path& pdf) {
  const std::string info = pdf_info(pdf);
  const auto at = info.find("Pages:");
  return at == std::string::npos ? 0 : std::stoi(info.substr(at + 6));
}

inline void write_text(const std::filesystem::path& file, const std::string& text) {
  std::ofstream(file, std::ios::binary) << text;
}

/// A cell of text or of a number.
inline Cell text(std::string s) {
  return {std::move(s), false};
}
inline Cell number(std::string s) {
  return {std::move(s), true};
}

}  // namespace th::report::test
