/*
 * Finds the memo file beside a table, loads it into memory and cuts single memos out of it.
 * open_for() derives the name from the table's path and variant, looks it up without regard to
 * case, and settles the layout and block size from the file's header. text() then turns a field
 * into a block number with block_of(), multiplies it by the block size to get a byte position, and
 * reads the memo by the rules of that layout. A damaged file or a bad block number comes back as a
 * failed Result, with each stated length tested against the bytes left before it is used.
 */
#include "platform/dbf/memo.h"

#include <fstream>
#include <sstream>
#include <system_error>

#include "platform/dbf/header.h"

namespace th::dbf {
namespace fs = std::filesystem;

namespace {

bool foxpro_memo(Variant v) {
  return v == Variant::FoxPro2 || header::is_visual_foxpro(v);
}

std::uint32_t big_endian_u32(const char* p) {
  auto b = reinterpret_cast<const unsigned char*>(p);
  return (std::uint32_t(b[0]) << 24) | (b[1] << 16) | (b[2] << 8) | b[3];
}

// Folds ASCII letters only, whatever the locale; bytes above 0x7F must match exactly.
char lower(char c) {
  return c >= 'A' && c <= 'Z' ? static_cast<char>(c - 'A' + 'a') : c;
}

bool same_ignoring_case(const std::string& a, const std::string& b) {
  if (a.size() != b.size()) return false;
  for (std::size_t i = 0; i < a.size(); ++i)
    if (lower(a[i]) != lower(b[i])) return false;
  return true;
}

// The file of that name in dir, spelt in any case.
std::optional<fs::path> find_ignoring_case(const fs::path& wanted) {
  // The exact spelling is tried first, so the directory is walked only when that fails. A
  // directory that cannot be listed ends the loop and counts as not found.
  std::error_code ec;
  if (fs::is_regular_file(wanted, ec)) return wanted;
  const fs::path dir = wanted.has_parent_path() ? wanted.parent_path() : fs::path(".");
  const std::string name = wanted.filename().string();
  for (fs::directory_iterator it(dir, ec), end; !ec && it != end; it.increment(ec))
    if (same_ignoring_case(it->path().filename().string(), name) && it->is_regular_file(ec))
      return it->path();
  return std::nullopt;
}

}  // namespace

fs::path MemoFile::path_for(const fs::path& table, Variant variant) {
  fs::path p = table;
  p.replace_extension(foxpro_memo(variant) ? ".fpt" : ".dbt");
  return p;
}

Result<MemoFile> MemoFile::open_for(const Table& table) {
  const fs::path wanted = path_for(table.path(), table.variant());
  const auto found = find_ignoring_case(wanted);
  if (!found) return Result<MemoFile>::failure(wanted.string() + ": no memo file");
  std::ifstream in(*found, std::ios::binary);
  std::ostringstream all;
  all << in.rdbuf();
  // A file that did not open leaves the stream failed without end of file. An empty file passes
  // here and is caught by the size test below.
  if (!in && !in.eof()) return Result<MemoFile>::failure(found->string() + ": cannot read");
  std::string bytes = std::move(all).str();
  if (bytes.size() < 512)
    return Result<MemoFile>::failure(
        found->string() + ": truncated: " + std::to_string(bytes.size()) + " bytes, no header");
  if (foxpro_memo(table.variant())) {
    // FoxPro stores its block size high byte first: bytes 00 40 give 64. The casts keep a byte
    // above 0x7F from being widened as a negative number.
    const auto size = static_cast<std::uint32_t>((static_cast<unsigned char>(bytes[6]) << 8) |
                                                 static_cast<unsigned char>(bytes[7]));
    if (size == 0) return Result<MemoFile>::failure(found->string() + ": block size 0");
    return MemoFile(*found, Kind::FoxPro, std::move(bytes), size);
  }
  // dBASE III writes version 3 at byte 16 and always uses blocks of 512;
  // dBASE IV states its block size at byte 20.
  const std::uint16_t stated = header::u16(bytes.data() + 20);
  if (bytes[16] != 0x03 && stated >= 64)
    return MemoFile(*found, Kind::DBase4, std::move(bytes), stated);
  return MemoFile(*found, Kind::DBase3, std::move(bytes), 512);
}

std::uint64_t MemoFile::block_of(const Table& table, std::uint32_t recno, int field) {
  const auto raw = table.raw(recno, field);
  if (raw.size() == 4) return header::u32(raw.data());
  // Otherwise the number is written as digits, with blanks skipped: "        12" gives 12 and a
  // blank field 0. Any other character makes the whole field count as no memo.
  std::uint64_t block = 0;
  for (char c : raw) {
    if (c == ' ') continue;
    if (c < '0' || c > '9') return 0;
    block = block * 10 + static_cast<std::uint64_t>(c - '0');
  }
  return block;
}

Result<std::optional<std::string>> MemoFile::text(const Table& table, std::uint32_t recno,
                                                  int field) const {
  using R = Result<std::optional<std::string>>;
  const std::uint64_t block = block_of(table, recno, field);
  if (block == 0) return std::optional<std::string>();
  // Blocks count from the start of the file, header included: block 10 with blocks of 64 bytes
  // starts at byte 640.
  const std::uint64_t at = block * block_size_;
  const auto beyond = [&](const std::string& what) {
    return R::failure(path_.string() + ": record " + std::to_string(recno) + ", field " +
                      table.fields()[static_cast<std::size_t>(field)].name + ": memo block " +
                      std::to_string(block) + " " + what);
  };
  if (at >= bytes_.size()) return beyond("lies beyond the end of the memo file");
  const char* p = bytes_.data() + at;
  const std::size_t left = bytes_.size() - at;
  switch (kind_) {
    case Kind::FoxPro: {
      if (left < 8) return beyond("is cut short");
      const std::uint32_t length = big_endian_u32(p + 4);
      // The eight header bytes are taken from left, not added to length, so a huge stated length
      // cannot wrap round and pass.
      if (length > left - 8) return beyond("runs past the end of the memo file");
      return std::optional<std::string>(std::string(p + 8, length));
    }
    case Kind::DBase4: {
      if (left < 8) return beyond("is cut short");
      if (static_cast<unsigned char>(p[0]) == 0xFF && static_cast<unsigned char>(p[1]) == 0xFF) {
        // The stated length counts the eight bytes of the block's own header.
        const std::uint32_t length = header::u32(p + 4);
        // A stated 13 means five bytes of text. A length under 8 must be refused first, as length
        // - 8 would wrap to a huge number.
        if (length < 8 || length - 8 > left - 8)
          return beyond("runs past the end of the memo file");
        return std::optional<std::string>(std::string(p + 8, length - 8));
      }
      [[fallthrough]];
    }
    case Kind::DBase3:
      break;
  }
  // dBASE III ends a memo at its first end mark (the second one of the pair
  // that writers put there is not looked for).
  const std::string_view rest(p, left);
  // With no end mark, find() gives npos and the memo runs to the end of the file.
  return std::optional<std::string>(std::string(rest.substr(0, rest.find('\x1A'))));
}

}  // namespace th::dbf
