#pragma once
// The table of an error listing, fTBaoLoi.dbf of the form data directory:
// cot1 C(3) unit, cot2 C(4) article or line, cot3 C(width) text, made anew
// and filled line by line in memory, then written whole at close. Texts
// longer than their field are cut at its width.
#include <cstdint>
#include <string_view>

#include "platform/dbf/table.h"
#include "session/context.h"

namespace th::checking {

/// fTBaoLoi.dbf of the form data directory (pdata after the working-file set-up).
files::LogicalPath listing_path(const session::Context& ctx);

/// Writes the lines of one listing.
class ListingWriter {
 public:
  /// Creates the listing at listing_path(ctx), replacing any file of that name.
  ListingWriter(const session::Context& ctx, int width);
  /// A line of program text (UTF-8), stored in TCVN3.
  void line(std::string_view unit, std::string_view article, std::string_view utf8);
  /// A line of table bytes (TCVN3); gives its record.
  std::uint32_t bytes_line(std::string_view unit, std::string_view article, std::string_view bytes);
  /// Appends "  ;;  " and a second rule to line r, cut again at the width.
  void join(std::uint32_t r, std::string_view bytes);
  /// Writes the listing file, whole, and closes it.
  void close() {
    table_.save_all();
    table_.close();
  }

 private:
  dbf::Table table_;
  int cot1_, cot2_, cot3_;
};

}  // namespace th::checking
