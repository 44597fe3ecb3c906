#include "support/engine_sums.h"

#include <unistd.h>

#include <fstream>

namespace th::bench {

void sums_through_engine(const dbf::Table& t, WholeSums& sums) {
  const int dl = t.field("dl");
  const int c1 = t.field("c1");
  std::int64_t figures[kFigureColumns];
  for (std::uint32_t r = 1; r <= t.record_count(); ++r) {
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

std::size_t rss_bytes() {
  std::ifstream statm("/proc/self/statm");
  std::size_t pages = 0, resident = 0;
  statm >> pages >> resident;
  return resident * static_cast<std::size_t>(::sysconf(_SC_PAGESIZE));
}

}  // namespace th::bench
