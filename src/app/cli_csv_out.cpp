/*
 * Fields gather in one buffer, each putting its comma before itself unless it opens the row; the
 * end of a row that brings the buffer to 64 KiB sends it to standard output.
 */
#include "app/cli_csv_out.h"

#include <cstdio>

#include "app/cli_verbs.h"
#include "platform/text/tcvn3.h"
#include "platform/text/xbase_text.h"

namespace th::cli {

CsvOut& CsvOut::text(std::string_view utf8) {
  separate();
  csv_field(buffer_, utf8);
  return *this;
}

CsvOut& CsvOut::table_text(std::string_view tcvn3) {
  const auto bytes = text::rtrim(tcvn3);
  // Codes are mostly ASCII, which TCVN3 and UTF-8 spell alike.
  for (const char c : bytes)
    if (static_cast<unsigned char>(c) >= 0x80) return text(text::tcvn3_to_utf8(bytes));
  return text(bytes);
}

CsvOut& CsvOut::number(std::uint64_t n) {
  separate();
  // Twenty digits hold the largest 64-bit value, 18446744073709551615; they fill from the right,
  // and the do loop gives 0 its one digit.
  char digits[20];
  int i = 20;
  do {
    digits[--i] = static_cast<char>('0' + n % 10);
    n /= 10;
  } while (n != 0);
  buffer_.append(digits + i, digits + 20);
  return *this;
}

void CsvOut::end_row() {
  buffer_ += '\n';
  at_row_start_ = true;
  if (buffer_.size() >= kChunk) flush();
}

void CsvOut::flush() {
  if (buffer_.empty()) return;
  std::fwrite(buffer_.data(), 1, buffer_.size(), stdout);
  buffer_.clear();
}

}  // namespace th::cli
