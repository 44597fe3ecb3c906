/*
 * Makes a tab name within a sheet's limits and writes a one-sheet workbook: the stream is built
 * whole in memory, wrapped in a compound file and only then handed to the atomic file write.
 */
#include "platform/xls/xls_writer.h"

#include <string_view>

#include "platform/files/workspace.h"
#include "platform/text/utf8.h"
#include "platform/xls/compound_file.h"

namespace th::xls {

std::string sheet_name(std::string_view title) {
  constexpr std::size_t kMaxLength = 31;
  constexpr std::string_view kForbidden = ":\\/?*[]";
  std::string name;
  std::size_t length = 0, word_end = 0;  // bytes of name up to its last whole word
  bool cut = false;
  for (std::size_t i = 0; i < title.size();) {
    const std::size_t from = i;
    const auto cp = text::next_code_point(title, i);
    if (!cp) {
      ++i;
      continue;
    }
    const bool blank = *cp < 0x80 && (*cp == ' ' || kForbidden.find(static_cast<char>(*cp)) !=
                                                        std::string_view::npos);
    if (blank) {
      if (name.empty() || name.back() == ' ') continue;
      // Noted before the length check: a first word of exactly 31 characters followed by a blank
      // ends here whole, with cut still false.
      word_end = name.size();
      if (length + 1 > kMaxLength) break;
      name += ' ', ++length;
      continue;
    }
    if (length + 1 > kMaxLength) {
      cut = true;
      break;
    }
    name.append(title.substr(from, i - from));
    ++length;
  }
  // Only a word broken in the middle goes back to word_end. A single word of 40 letters has
  // word_end 0 and keeps its first 31.
  if (cut && word_end > 0) name.resize(word_end);
  while (!name.empty() && name.back() == ' ') name.pop_back();
  return name.empty() ? "Sheet1" : name;
}

Status write_xls(const std::filesystem::path& file, const Sheet& sheet, std::string_view title) {
  Result<std::string> stream = workbook_stream(sheet, title);
  if (!stream) return Status::failure(stream.error());
  // A failed or interrupted export leaves the old file whole.
  const Status s = files::write_file_atomically(file, compound_file("Workbook", *stream));
  if (!s) return Status::failure("Không ghi được tệp " + file.string() + ": " + s.error, s.kind);
  return Status::success();
}

}  // namespace th::xls
