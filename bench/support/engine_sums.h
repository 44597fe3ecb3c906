#pragma once
// The table engine's open + sums of c1..c34 per article over a 01A-shaped
// data file: the yardstick every benchmark of a whole-file command is set
// beside, so that all of them measure against the same thing.
#include <array>
#include <cstdint>
#include <cstring>
#include <filesystem>
#include <unordered_map>
#include <vector>

#include "platform/dbf/table.h"
#include "support/data01a.h"

namespace th::bench {

/// Sums of c1..c34 per article code, the codes packed into an integer key.
template <class Figure>
struct SumsOf {
  std::unordered_map<std::uint64_t, std::size_t> index;
  std::vector<std::array<Figure, kFigureColumns>> rows;
  /// The sums of the article whose 5-byte code starts at dl.
  std::array<Figure, kFigureColumns>& row(const char* dl) {
    std::uint64_t key = 0;
    std::memcpy(&key, dl, 5);
    auto [it, added] = index.try_emplace(key, rows.size());
    if (added) rows.push_back({});
    return rows[it->second];
  }
};
using Sums = SumsOf<double>;
/// Whole numbers, exact, as the totals commands add them.
using WholeSums = SumsOf<std::int64_t>;

/// The sums of an open table, the figures of a record read in one call.
void sums_through_engine(const dbf::Table& t, WholeSums& sums);
/// Opens the data file and sums it: what a whole-file command costs at least.
WholeSums open_and_sum(const std::filesystem::path& data);
/// The single-purpose loop over the bytes of a whole file: this file's
/// layout known, six-byte figures, sums per article as doubles.
void hand_sums(const char* file, Sums& sums);
/// hand_sums over an mmap of the file: the least that adding up the file
/// costs, the yardstick of the totals.
Sums mmap_hand_sums(const std::filesystem::path& data);
/// The resident set of this process, in bytes.
std::size_t rss_bytes();

}  // namespace th::bench
