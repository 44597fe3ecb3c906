/*
 * Adds up the figure columns per article in two ways: through the table engine with whole numbers,
 * and straight from the mapped bytes with doubles. Both add into rows found by the article's raw
 * code bytes and leave earlier contents of the sums in place.
 */
#include "support/engine_sums.h"

#include <fcntl.h>
#include <sys/mman.h>
#include <sys/stat.h>
#include <unistd.h>

#include <fstream>

namespace th::bench {

void sums_through_engine(const dbf::Table& t, WholeSums& sums) {
  const int dl = t.field("dl");
  const int c1 = t.field("c1");
  std::int64_t figures[kFigureColumns];
  for (std::uint32_t r = 1; r <= t.record_count(); ++r) {
    // This reference holds only until the next call of row(), which may grow the vector and move
    // its rows.
    auto& row = sums.row(t.raw(r, dl).data());
    if (t.integers(r, c1, kFigureColumns, figures) >= 0)
      throw dbf::Error("record " + std::to_string(r) + " holds a figure that is no whole number");
    for (int c = 0; c < kFigureColumns; ++c) row[c] += figures[c];
  }
}

WholeSums open_and_sum(const std::filesystem::path& data) {
  auto t = dbf::Table::open(data, dbf::Mode::ReadOnly);
  if (!t) throw dbf::Error(t.error());
  WholeSums sums;
  sums_through_engine(*t, sums);
  return sums;
}

void hand_sums(const char* data, Sums& sums) {
  std::uint32_t count;
  std::uint16_t header, length;
  // The header stores these numbers low byte first, so the plain copies rely on a little-endian
  // host.
  std::memcpy(&count, data + 4, 4);
  std::memcpy(&header, data + 8, 2);
  std::memcpy(&length, data + 10, 2);
  const char* rec = data + header;
  for (std::uint32_t r = 0; r < count; ++r, rec += length) {
    // Byte 0 is the deletion flag and dv takes bytes 1 to 3, so dl starts at 4 and c1 at 9.
    auto& row = sums.row(rec + 4);
    const char* p = rec + 9;
    for (int c = 0; c < kFigureColumns; ++c, p += 6) {
      // Right-aligned: digits from the last byte leftwards up to the first
      // blank, so that the common "     0" costs one step.
      int v = 0, scale = 1, i = 5;
      for (; i >= 0 && p[i] >= '0' && p[i] <= '9'; --i, scale *= 10) v += (p[i] - '0') * scale;
      // For "   -12" the loop adds 2, then 10, and stops on the minus sign.
      const bool negative = i >= 0 && p[i] == '-';
      row[c] += negative ? -v : v;
    }
  }
}

Sums mmap_hand_sums(const std::filesystem::path& data) {
  const int fd = ::open(data.c_str(), O_RDONLY);
  if (fd < 0) throw dbf::Error(data.string() + ": cannot open");
  struct stat st {};
  ::fstat(fd, &st);
  void* map = ::mmap(nullptr, static_cast<std::size_t>(st.st_size), PROT_READ, MAP_PRIVATE, fd, 0);
  ::close(fd);
  // The mapping outlives the closed descriptor. An empty file ends here, as mmap refuses a length
  // of zero.
  if (map == MAP_FAILED) throw dbf::Error(data.string() + ": cannot map");
  Sums sums;
  hand_sums(static_cast<const char*>(map), sums);
  ::munmap(map, static_cast<std::size_t>(st.st_size));
  return sums;
}

std::size_t rss_bytes() {
  std::ifstream statm("/proc/self/statm");
  std::size_t pages = 0, resident = 0;
  statm >> pages >> resident;
  // statm counts in pages; if it cannot be read, the result is 0.
  return resident * static_cast<std::size_t>(::sysconf(_SC_PAGESIZE));
}

}  // namespace th::bench
