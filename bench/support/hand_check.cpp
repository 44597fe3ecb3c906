/*
 * Judges the records of a form 01A data file with plain loops over its bytes, and copies a file by
 * way of a flushed temporary. Each check turns the header into byte offsets, then steps from
 * record to record by the record length and refills one Record, which wrong() tests. hand_check
 * and plain_check stop at that count and differ in how they read and parse. whole_hand_check first
 * loads both lists into hash tables, then makes two passes: one settles each record's own code and
 * counts its group, the next adds the duplicate mark. The new codes are only compared with the
 * stored ones and counted, not written back.
 */
#include "support/hand_check.h"

#include <fcntl.h>
#include <strings.h>
#include <sys/mman.h>
#include <sys/stat.h>
#include <unistd.h>

#include <bit>

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <initializer_list>
#include <memory>
#include <stdexcept>
#include <string>
#include <string_view>
#include <vector>

namespace th::bench {
namespace {

[[noreturn]] void fail(const std::filesystem::path& path, const char* what) {
  throw std::runtime_error(path.string() + ": " + what);
}

// A file read whole, with eight zero bytes after it so that a field at its
// end can be loaded as one word.
struct WholeFile {
  std::unique_ptr<char[]> bytes;
  std::size_t size = 0;
  const unsigned char* header() const { return reinterpret_cast<unsigned char*>(bytes.get()); }
};

WholeFile read_whole(const std::filesystem::path& path) {
  const int fd = ::open(path.c_str(), O_RDONLY);
  if (fd < 0) fail(path, "cannot open");
  struct stat st {};
  ::fstat(fd, &st);
  WholeFile f;
  f.size = static_cast<std::size_t>(st.st_size);
  // Plain new char[] leaves the bytes unset, so a large file's buffer is not cleared just before
  // being overwritten; only the eight bytes of the tail need setting.
  f.bytes.reset(new char[f.size + 8]);
  std::memset(f.bytes.get() + f.size, 0, 8);
  // read() may deliver less than was asked for, so the loop goes on until the size is reached; an
  // end of file before that is an error too.
  for (std::size_t got = 0; got < f.size;) {
    const ssize_t n = ::read(fd, f.bytes.get() + got, f.size - got);
    if (n <= 0) fail(path, "cannot read");
    got += static_cast<std::size_t>(n);
  }
  ::close(fd);
  return f;
}

// Where the fields of the file lie, from its header.
struct Layout {
  std::uint32_t count = 0;
  std::uint16_t header = 0, length = 0;
  int dv = 0, dv_width = 0, dl = 0, dl_width = 0, loi = 0, loi_width = 0;
  // Indexed by the column's own number, so c[1] belongs to c1 and element 0 stays unused.
  int c[35] = {}, c_width[35] = {};
};

// Puts a little-endian number together byte by byte, whatever the alignment: 40 42 0F 00 gives
// 0x000F4240, or 1 000 000. The top byte is widened to unsigned first, as shifting it as an int
// could reach the sign bit.
std::uint32_t u32(const unsigned char* p) {
  return p[0] | p[1] << 8 | p[2] << 16 | static_cast<std::uint32_t>(p[3]) << 24;
}

Layout layout_of(const unsigned char* h, const std::filesystem::path& path) {
  Layout l;
  l.count = u32(h + 4);
  l.header = static_cast<std::uint16_t>(h[8] | h[9] << 8);
  l.length = static_cast<std::uint16_t>(h[10] | h[11] << 8);
  // Byte 0 of a record is the deletion flag, so the fields start at 1. With dv 3 wide, dl 5 and
  // the figures 6, dv lies at 1, dl at 4, c1 at 9 and c2 at 15.
  int offset = 1;
  // Field descriptors are 32 bytes each and end at a 0x0D byte; the name fills up to 11 bytes and
  // the width is byte 16.
  for (const unsigned char* d = h + 32; *d != 0x0D && d < h + l.header; d += 32) {
    const std::string name(reinterpret_cast<const char*>(d),
                           strnlen(reinterpret_cast<const char*>(d), 11));
    const int width = d[16];
    if (name == "dv") l.dv = offset, l.dv_width = width;
    if (name == "dl") l.dl = offset, l.dl_width = width;
    if (name == "loi") l.loi = offset, l.loi_width = width;
    if (name[0] == 'c') {
      const int k = std::atoi(name.c_str() + 1);
      if (k >= 1 && k <= 34) l.c[k] = offset, l.c_width[k] = width;
    }
    // Every field moves the offset on, the unrecognised ones too, or all the later offsets would
    // be wrong.
    offset += width;
  }
  // No field can lie at offset 0, so 0 here means that the name was not found.
  if (!l.dv || !l.dl || !l.loi) fail(path, "not a 01A data file");
  return l;
}

// A record as the rules read it.
struct Record {
  int c[35];
  int loi;
  // These views point into the record's bytes and hold only while that buffer does; plain_check
  // overwrites it with each record.
  std::string_view dv, dl;              // trimmed
  // These point into dv_low and dl_low of this same object, so a copied Record would still look at
  // the buffers of the first.
  std::string_view dv_sele1, dl_sele1;  // trimmed, lower-cased
  char dv_low[16], dl_low[16];
};

std::string_view trimmed(const char* p, int n) {
  while (n > 0 && p[n - 1] == ' ') --n;
  while (n > 0 && *p == ' ') ++p, --n;
  return {p, static_cast<std::size_t>(n)};
}

// Changes only the letters A to Z and leaves other bytes alone. The result lives in out, which
// must hold 16 bytes; anything beyond 16 is cut off.
std::string_view lowered(std::string_view s, char* out) {
  const std::size_t n = s.size() < 16 ? s.size() : 16;
  for (std::size_t i = 0; i < n; ++i)
    out[i] = s[i] >= 'A' && s[i] <= 'Z' ? static_cast<char>(s[i] + 32) : s[i];
  return {out, n};
}

// Skips blanks, takes one optional minus and stops at the first byte that is no digit: "   -12"
// gives -12, "12.5" gives 12, and a blank field gives 0. Overflow is not tested; up to nine digits
// fit an int.
int figure(const char* p, int n) {
  int i = 0;
  while (i < n && p[i] == ' ') ++i;
  const bool minus = i < n && p[i] == '-';
  if (minus) ++i;
  int v = 0;
  for (; i < n && p[i] >= '0' && p[i] <= '9'; ++i) v = v * 10 + (p[i] - '0');
  return minus ? -v : v;
}

void set_codes(Record& r, const Layout& l, const char* rec) {
  r.dv = trimmed(rec + l.dv, l.dv_width);
  r.dl = trimmed(rec + l.dl, l.dl_width);
  r.dv_sele1 = lowered(r.dv, r.dv_low);
  r.dl_sele1 = lowered(r.dl, r.dl_low);
}

// A figure parsed in one word: the field's bytes loaded as a number, blanks
// and digits checked for all bytes at once, the digits combined by three
// multiplies. Anything but blanks followed by digits goes to figure().
int word_figure(const char* p, int n) {
  // Eight bytes are loaded whatever the width, so a field near the end of the file reads past it
  // into the zero bytes that read_whole adds. The arithmetic below expects a little-endian
  // machine, where the first character is the lowest byte.
  std::uint64_t x;
  std::memcpy(&x, p, 8);
  constexpr std::uint64_t kOnes = 0x0101010101010101ull;
  if (n < 8) {
    // The field into the high bytes, blanks before it.
    const int shift = 64 - 8 * n;
    // For a width of 6 the shift is 16: the two bytes after the field drop out at the top and two
    // blanks fill the bottom, so the last digit is always in the highest byte.
    x = x << shift | ((0x20 * kOnes) & ((1ull << shift) - 1));
  }
  const std::uint64_t digits = x & 0x10 * kOnes;
  const std::uint64_t low = x & 0x0F * kOnes;
  // The last condition demands that digits, once begun, run to the end of the field, so "12    "
  // takes the slow path. The test for zero comes first because a blank field would otherwise shift
  // by 64. A minus sign fails the test for blanks.
  const bool plain = (x & 0xE0 * kOnes) == 0x20 * kOnes &&          // 0x20 .. 0x3F
                     (low & ~(digits >> 4) * 0x0F) == 0 &&          // blanks are 0x20
                     ((low + 0x06 * kOnes) & 0xF0 * kOnes) == 0 &&  // digits up to 9
                     (digits == 0 || digits == (0x10 * kOnes & ~0ull << std::countr_zero(digits)));
  if (!plain) return figure(p, n);
  // Neighbours are joined in steps: 2561 is 10 * 256 + 1 and makes pairs, 6553601 is 100 * 65536 +
  // 1 and makes fours, and the last factor is 10000 * 2^32 + 1. For "   123" the pairs are 00 00
  // 01 23, then 0000 0123, then 123.
  std::uint64_t v = (low * 2561) >> 8;
  v = ((v & 0x00FF00FF00FF00FFull) * 6553601) >> 16;
  return static_cast<int>(((v & 0x0000FFFF0000FFFFull) * 42949672960001ull) >> 32);
}

// Up to eight bytes of a code as one number.
std::uint64_t packed(std::string_view code) {
  if (code.size() > 8) throw std::runtime_error("a code longer than eight bytes");
  // Starting from zero clears the bytes that a short code does not fill, so equal codes give equal
  // numbers. An empty code packs to 0, which is an ordinary key.
  std::uint64_t v = 0;
  std::memcpy(&v, code.data(), code.size());
  return v;
}

// Counts by packed code, open addressing; ~0 never occurs as a code.
class KeyTable {
 public:
  // The size is a power of two because slot() masks instead of dividing. The table never grows, so
  // at_least must exceed the number of distinct keys: callers pass twice the record count, which
  // leaves free slots for a probe to end on.
  explicit KeyTable(std::size_t at_least) {
    std::size_t n = 16;
    while (n < at_least) n *= 2;
    keys_.assign(n, kEmpty);
    counts_.assign(n, 0);
  }
  // Claims the slot if the key is new, with a count of 0. The reference stays good for the table's
  // lifetime, since the vectors are never resized; whole_hand_check keeps such addresses.
  std::uint32_t& at(std::uint64_t key) {
    std::size_t i = slot(key);
    keys_[i] = key;
    return counts_[i];
  }
  // Gives 0 for an unknown key without adding it, so a stored value must not be 0 if it is to be
  // told from a missing one.
  std::uint32_t find(std::uint64_t key) const {
    const std::size_t i = slot(key);
    return keys_[i] == key ? counts_[i] : 0;
  }

 private:
  static constexpr std::uint64_t kEmpty = ~0ull;
  // Multiplying spreads the key's bits, and linear probing then walks on, wrapping at the end, to
  // the key itself or the first free slot.
  std::size_t slot(std::uint64_t key) const {
    const std::size_t mask = keys_.size() - 1;
    std::size_t i = static_cast<std::size_t>((key * 0x9E3779B97F4A7C15ull) >> 20) & mask;
    while (keys_[i] != key && keys_[i] != kEmpty) i = (i + 1) & mask;
    return i;
  }
  std::vector<std::uint64_t> keys_;
  std::vector<std::uint32_t> counts_;
};

// Record count, header length and record length of a table.
struct Shape {
  std::uint32_t count;
  std::uint16_t header, length;
};
Shape table_shape(const unsigned char* h) {
  return {u32(h + 4), static_cast<std::uint16_t>(h[8] | h[9] << 8),
          static_cast<std::uint16_t>(h[10] | h[11] << 8)};
}

struct FieldAt {
  int offset, width;
};
// The field of that name, without regard to case.
FieldAt field_of(const unsigned char* h, const char* name, const std::filesystem::path& path) {
  const std::uint16_t header = static_cast<std::uint16_t>(h[8] | h[9] << 8);
  int offset = 1;
  for (const unsigned char* d = h + 32; d < h + header && *d != 0x0D; d += 32) {
    // Case must not matter: the workspace creates the article list with DL and Tq_Huyen, while
    // whole_hand_check asks for dl and tq_huyen.
    if (strncasecmp(reinterpret_cast<const char*>(d), name, 11) == 0) return {offset, d[16]};
    offset += d[16];
  }
  fail(path, "a field is missing");
}

// The 25 rules of bench/rules01a.txt; true when the record is wrong.
bool wrong(const Record& r) {
  const int* c = r.c;
  auto in = [&](std::initializer_list<std::string_view> codes) {
    for (auto code : codes)
      if (r.dl_sele1 == code) return true;
    return false;
  };
  // The chain stops at the first rule that holds, so a record counts once however many it breaks.
  // Some limits depend on other columns: with c10 at 2, c11 may reach 100, while with c10 at 0 it
  // may reach 990.
  return c[1] < 0 || c[2] < 0 || c[3] < 0 || (c[2] > c[1] && c[1] > 500) ||
         c[3] + c[4] + c[5] > 2000 || c[6] + c[7] > c[1] + c[2] + c[3] + 1500 ||
         (in({"93", "94", "95"}) && c[8] > 900) || (c[9] > 0 && r.dv.empty()) ||
         (c[10] > 0 ? c[11] > c[10] * 50 : c[11] > 990) ||
         c[12] + c[13] + c[14] + c[15] + c[16] > 4000 || c[17] < 0 || c[18] < 0 || c[19] < 0 ||
         c[20] > c[21] + c[22] + 995 ||
         (in({"1", "2", "3", "4", "5", "6"}) && c[23] + c[24] > 1900) ||
         (c[25] > 999 && c[26] > 999) || r.dl.empty() || r.dv.size() < 2 ||
         c[27] * 2 > c[28] + 1990 ||
         c[29] % 1 != 0 ||  // and INT(c30) <> c30, which whole figures never are
         (c[30] > 0 && c[31] > 0 && c[32] > 0 && c[33] > 0 && c[34] > 500) ||
         c[1] + c[2] + c[3] + c[4] + c[5] + c[6] + c[7] + c[8] + c[9] + c[10] > 6000 ||
         (in({"99", "100"}) && c[12] > 0 && c[13] == 0 && c[14] > 990) ||
         (c[15] >= 995 && c[15] <= 999 && c[16] == 0) ||
         (c[20] + c[21] > 1990 && r.dv_sele1 == "05") || std::abs(c[22] - c[23]) > 998 ||
         c[24] > c[25] + c[26] + c[27] + c[28] + 990 || r.loi < 0 || r.loi > 9 ||
         (in({"171", "172", "173"}) && c[30] + c[31] + c[32] > 1800) ||
         c[33] + c[34] > c[1] * 3 + 1990;
}

}  // namespace

std::uint32_t hand_check(const std::filesystem::path& data) {
  const WholeFile file = read_whole(data);
  const Layout l = layout_of(file.header(), data);
  // Tested once here so that the loop needs no bounds checks. The product is taken in size_t, as
  // 32 bits would wrap for a file beyond 4 GiB.
  if (l.header + std::size_t(l.count) * l.length > file.size) fail(data, "truncated");
  std::uint32_t found = 0;
  Record r;
  for (std::uint32_t i = 0; i < l.count; ++i) {
    const char* rec = file.bytes.get() + l.header + std::size_t(i) * l.length;
    for (int k = 1; k <= 34; ++k) r.c[k] = figure(rec + l.c[k], l.c_width[k]);
    r.loi = figure(rec + l.loi, l.loi_width);
    set_codes(r, l, rec);
    found += wrong(r) ? 1 : 0;
  }
  return found;
}

HandCheck whole_hand_check(const std::filesystem::path& data, const std::filesystem::path& units,
                           const std::filesystem::path& articles) {
  // The lists, each code trimmed, lower-cased and packed into one number.
  const WholeFile u = read_whole(units), a = read_whole(articles);
  KeyTable unit_list(table_shape(u.header()).count * 2),
      article_list(table_shape(a.header()).count * 2);
  {
    const auto [count, header, length] = table_shape(u.header());
    const auto dv = field_of(u.header(), "dv", units);
    for (std::uint32_t i = 0; i < count; ++i) {
      const char* rec = u.bytes.get() + header + std::size_t(i) * length;
      char low[16];
      unit_list.at(packed(lowered(trimmed(rec + dv.offset, dv.width), low))) = 1;
    }
    const auto [acount, aheader, alength] = table_shape(a.header());
    const auto dl = field_of(a.header(), "dl", articles);
    const auto flag = field_of(a.header(), "tq_huyen", articles);
    for (std::uint32_t i = 0; i < acount; ++i) {
      const char* rec = a.bytes.get() + aheader + std::size_t(i) * alength;
      char low[16];
      auto& slot = article_list.at(packed(lowered(trimmed(rec + dl.offset, dl.width), low)));
      // The first record of a code gives its flag: 1 in the list, 2 outside competence.
      if (slot == 0) slot = figure(rec + flag.offset, flag.width) != 0 ? 1 : 2;
    }
  }
  const WholeFile file = read_whole(data);
  const Layout l = layout_of(file.header(), data);
  if (l.header + std::size_t(l.count) * l.length > file.size) fail(data, "truncated");
  std::vector<std::uint8_t> codes(l.count), old(l.count);
  // Each record keeps the address of its group's count, which spares the second pass another hash
  // look-up.
  std::vector<std::uint32_t*> group(l.count);
  KeyTable groups(std::size_t(l.count) * 2);
  HandCheck out;
  Record r;
  for (std::uint32_t i = 0; i < l.count; ++i) {
    const char* rec = file.bytes.get() + l.header + std::size_t(i) * l.length;
    for (int k = 1; k <= 34; ++k) r.c[k] = word_figure(rec + l.c[k], l.c_width[k]);
    r.loi = word_figure(rec + l.loi, l.loi_width);
    set_codes(r, l, rec);
    // The look-ups run only when no rule holds. An article passes with 1 alone, so both 0 (not
    // listed) and 2 (outside competence) make the record wrong.
    const bool bad = wrong(r) || unit_list.find(packed(r.dv_sele1)) == 0 ||
                     article_list.find(packed(r.dl_sele1)) != 1;
    out.wrong += bad ? 1 : 0;
    int code = r.loi;
    // Only 0 and 1 are switched by the verdict; a higher stored code goes on to the second pass as
    // it is.
    if (code == 0 && bad) code = 1;
    if (code == 1 && !bad) code = 0;
    old[i] = static_cast<std::uint8_t>(r.loi);
    codes[i] = static_cast<std::uint8_t>(code);
    // The duplicate pass compares units as keyed and articles lower-cased.
    group[i] = &groups.at(packed(r.dv) << 24 ^ packed(r.dl_sele1));
    ++*group[i];
  }
  // A second pass is needed because a group's size is known only after the last record: the first
  // of two equal records must be marked as well.
  for (std::uint32_t i = 0; i < l.count; ++i) {
    // The duplicate mark is worth 3 and is taken off before being decided anew. A stored 4 becomes
    // 1 if the record now stands alone, but returns to 4 in a group of two and then counts as
    // unchanged.
    int code = codes[i] >= 3 ? codes[i] - 3 : codes[i];
    if (*group[i] > 1) {
      code += 3;
      // Counts every member of a group, so one repeated pair adds 2.
      ++out.duplicates;
    }
    out.changed += code != old[i] ? 1 : 0;
  }
  return out;
}

std::uint32_t plain_check(const std::filesystem::path& data) {
  FILE* f = std::fopen(data.c_str(), "rb");
  if (!f) fail(data, "cannot open");
  unsigned char head[32];
  if (std::fread(head, 1, 32, f) != 32) fail(data, "cannot read");
  const std::uint16_t header_length = static_cast<std::uint16_t>(head[8] | head[9] << 8);
  std::vector<unsigned char> header(header_length);
  std::memcpy(header.data(), head, 32);
  // The first 32 bytes gave the header's length; reading the remainder leaves the stream at the
  // first record.
  if (std::fread(header.data() + 32, 1, header_length - 32u, f) != header_length - 32u)
    fail(data, "cannot read");
  const Layout l = layout_of(header.data(), data);
  std::vector<char> rec(l.length);
  char field[32];
  auto number = [&](int at, int width) {
    std::memcpy(field, rec.data() + at, static_cast<std::size_t>(width));
    // The end mark stops atoi at the field's edge. Without it "    12" followed by "123456" would
    // read as 12123456. The width must stay below 32, the size of field.
    field[width] = 0;
    return std::atoi(field);
  };
  std::uint32_t found = 0;
  Record r;
  for (std::uint32_t i = 0; i < l.count; ++i) {
    if (std::fread(rec.data(), 1, l.length, f) != l.length) fail(data, "truncated");
    for (int k = 1; k <= 34; ++k) r.c[k] = number(l.c[k], l.c_width[k]);
    r.loi = number(l.loi, l.loi_width);
    // Must follow every fread, as the views of the previous record now show the new bytes.
    set_codes(r, l, rec.data());
    found += wrong(r) ? 1 : 0;
  }
  std::fclose(f);
  return found;
}

void safe_rewrite(const std::filesystem::path& from, const std::filesystem::path& target) {
  const int in = ::open(from.c_str(), O_RDONLY);
  if (in < 0) fail(from, "cannot open");
  struct stat st {};
  ::fstat(in, &st);
  const auto size = static_cast<std::size_t>(st.st_size);
  // The mapping outlives the descriptor, which can be closed at once. An empty source ends in the
  // error below, since a mapping of length 0 is refused.
  void* bytes = ::mmap(nullptr, size, PROT_READ, MAP_PRIVATE, in, 0);
  ::close(in);
  if (bytes == MAP_FAILED) fail(from, "cannot map");
  // Lies in the target's own folder, because rename() replaces a file in one step only within one
  // file system.
  const auto tmp = target.string() + ".new";
  const int out = ::open(tmp.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
  if (out < 0) fail(tmp, "cannot create");
  for (std::size_t put = 0; put < size;) {
    const ssize_t n = ::write(out, static_cast<const char*>(bytes) + put, size - put);
    if (n <= 0) fail(tmp, "cannot write");
    put += static_cast<std::size_t>(n);
  }
  ::munmap(bytes, size);
  // The flush comes before the rename, so that the target's name is not given to data that has yet
  // to reach the disk.
  if (::fsync(out) != 0 || ::close(out) != 0) fail(tmp, "cannot flush");
  if (::rename(tmp.c_str(), target.c_str()) != 0) fail(target, "cannot rename");
  // Flushing the folder makes the rename itself last through a power cut. This step is best
  // effort: a folder that cannot be opened is passed over.
  const int dir = ::open(target.parent_path().c_str(), O_RDONLY | O_DIRECTORY);
  if (dir >= 0) {
    ::fsync(dir);
    ::close(dir);
  }
}

}  // namespace th::bench
