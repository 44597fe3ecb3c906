/*
 * Builds the listing table in memory, one record per line. Program text enters through line, which
 * converts it from UTF-8 to TCVN3 and passes it to bytes_line; table bytes go to bytes_line
 * directly. The record number that bytes_line returns is what join needs to extend the same line
 * later.
 */
#include "checking/listing_writer.h"

#include "checking/error_listing.h"
#include "platform/text/tcvn3.h"
#include "platform/text/xbase_text.h"

namespace th::checking {

namespace {

dbf::Table create_listing(const session::Context& ctx, int width) {
  auto t = dbf::Table::create(ctx.fs.host_or_throw(listing_path(ctx)),
                              {{"cot1", 'C', 3, 0},
                               {"cot2", 'C', 4, 0},
                               {"cot3", 'C', static_cast<std::uint16_t>(width), 0}});
  if (!t) throw dbf::Error(t.error());
  // Filled in memory and written once at close, so that the listing is whole or empty.
  t->set_mode(dbf::Mode::Buffered);
  return std::move(t).value();
}

}  // namespace

files::LogicalPath listing_path(const session::Context& ctx) {
  return ctx.pdata / "fTBaoLoi.dbf";
}

// The class declares table_ before the column numbers, so the table exists when the field lookups
// run; keep that order.
ListingWriter::ListingWriter(const session::Context& ctx, int width)
    : table_(create_listing(ctx, width)),
      cot1_(table_.field("cot1")),
      cot2_(table_.field("cot2")),
      cot3_(table_.field("cot3")) {}

void ListingWriter::line(std::string_view unit, std::string_view article, std::string_view utf8) {
  bytes_line(unit, article, text::tcvn3(utf8));
}

std::uint32_t ListingWriter::bytes_line(std::string_view unit, std::string_view article,
                                        std::string_view bytes) {
  const auto r = table_.append_blank();
  table_.set_text(r, cot1_, unit);
  table_.set_text(r, cot2_, article);
  table_.set_text(r, cot3_, bytes);
  return r;
}

void ListingWriter::join(std::uint32_t r, std::string_view bytes) {
  // The stored text is padded to the field width; untrimmed, the joint would start past the width
  // and be cut off.
  std::string joined(text::trim(table_.raw(r, cot3_)));
  joined += listing::rule_joint;
  joined += bytes;
  table_.set_text(r, cot3_, joined);
}

}  // namespace th::checking
