/*
 * Adds an author to a finished PDF by an incremental update: the old bytes stay, and a new copy of
 * the information dictionary, a one-entry xref section and a trailer are appended. The last
 * trailer in the file supplies the object numbers and the old xref offset that the update refers
 * to.
 */
#include "platform/report/pdf_author.h"

#include <QString>
#include <cstdio>
#include <fstream>
#include <iterator>
#include <regex>
#include <string>

namespace th::report {

namespace {

// A PDF text string in UTF-16BE with its byte order mark, as hex.
std::string pdf_text_string(std::string_view utf8) {
  std::string out = "<FEFF";
  char buf[8];
  const QString text = QString::fromUtf8(utf8.data(), static_cast<qsizetype>(utf8.size()));
  // Goes by UTF-16 units, so a character beyond U+FFFF gives its two surrogates; "An" becomes
  // <FEFF0041006E>.
  for (const QChar unit : text)
    std::snprintf(buf, sizeof buf, "%04X", static_cast<unsigned>(unit.unicode())), out += buf;
  return out + ">";
}

}  // namespace

Status add_pdf_author(const std::filesystem::path& pdf, std::string_view author) {
  std::string bytes;
  {
    std::ifstream in(pdf, std::ios::binary);
    if (!in) return Status::failure("cannot read " + pdf.string());
    bytes.assign(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
  }
  const auto failure = [&](const char* what) {
    return Status::failure(pdf.string() + ": " + what);
  };
  const std::size_t trailer_at = bytes.rfind("trailer");
  if (trailer_at == std::string::npos) return failure("no trailer");
  const std::string trailer = bytes.substr(trailer_at);
  std::smatch info, root, size, startxref;
  if (!std::regex_search(trailer, info, std::regex(R"(/Info\s+(\d+)\s+0\s+R)")) ||
      !std::regex_search(trailer, root, std::regex(R"(/Root\s+(\d+)\s+0\s+R)")) ||
      !std::regex_search(trailer, size, std::regex(R"(/Size\s+(\d+))")) ||
      !std::regex_search(trailer, startxref, std::regex(R"(startxref\s+(\d+))")))
    return failure("a trailer without Info, Root, Size or startxref");

  // The information dictionary as it stands, with the author added.
  const std::string head = "\n" + info[1].str() + " 0 obj";
  const std::size_t object_at = bytes.find(head);
  const std::size_t end_at =
      object_at == std::string::npos ? object_at : bytes.find("endobj", object_at);
  if (end_at == std::string::npos) return failure("no document information");
  std::string dict = bytes.substr(object_at + head.size(), end_at - object_at - head.size());
  // The last >> closes the dictionary itself, so the author lands at its top level even after
  // nested ones.
  const std::size_t close_at = dict.rfind(">>");
  if (close_at == std::string::npos) return failure("no document information");
  dict.insert(close_at, "/Author " + pdf_text_string(author) + "\n");

  std::string update = head.substr(1) + dict + "endobj\n";
  // Offsets count from the start of the file: with 1000 old bytes the newline is byte 1000 and the
  // object starts at 1001.
  const std::size_t object_offset = bytes.size() + 1;  // after the newline below
  const std::size_t xref_offset = object_offset + update.size();
  char entry[32];
  // An xref entry must be exactly 20 bytes, hence the ten-digit offset and the space before the
  // newline.
  std::snprintf(entry, sizeof entry, "%010zu 00000 n \n", object_offset);
  // The object keeps its number, so Size stays as it was; Prev leads readers to the old xref for
  // every other object.
  update += "xref\n" + info[1].str() + " 1\n" + entry + "trailer\n<<\n/Size " + size[1].str() +
            "\n/Info " + info[1].str() + " 0 R\n/Root " + root[1].str() + " 0 R\n/Prev " +
            startxref[1].str() + "\n>>\nstartxref\n" + std::to_string(xref_offset) + "\n%%EOF\n";

  std::ofstream out(pdf, std::ios::binary | std::ios::app);
  out << "\n" << update;
  // Closing flushes the stream, so a failed last write shows in the check below.
  out.close();
  if (!out) return failure("cannot be written");
  return Status::success();
}

}  // namespace th::report
