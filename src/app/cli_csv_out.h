#pragma once
// Rows of CSV written to standard output through one buffer: a verb that
// prints a line per record of a large file spends its time on the records,
// not on a string and a write per line.
#include <cstdint>
#include <string>
#include <string_view>

namespace th::cli {

/// CSV rows to standard output, written in large pieces.
class CsvOut {
 public:
  CsvOut() { buffer_.reserve(kChunk + 4096); }
  CsvOut(const CsvOut&) = delete;
  CsvOut& operator=(const CsvOut&) = delete;
  ~CsvOut() { flush(); }

  /// A field of program text (UTF-8).
  CsvOut& text(std::string_view utf8);
  /// A field of table bytes (TCVN3), right blanks cut, shown in UTF-8.
  CsvOut& table_text(std::string_view tcvn3);
  /// A whole number, in decimal.
  CsvOut& number(std::uint64_t n);
  /// Ends the row.
  void end_row();
  /// Writes what the buffer holds.
  void flush();

 private:
  static constexpr std::size_t kChunk = 1 << 16;
  void separate() {
    if (!at_row_start_) buffer_ += ',';
    at_row_start_ = false;
  }
  std::string buffer_;
  bool at_row_start_ = true;
};

}  // namespace th::cli
