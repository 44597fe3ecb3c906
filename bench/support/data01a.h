#pragma once
// Data files shaped like a form 01A data file, for benchmarks: dv C(3),
// dl C(5), c1..c34 N(6,0), loi N(1,0).
#include <cstdint>
#include <filesystem>

namespace th::bench {

/// Number of figure columns c1..c34.
constexpr int kFigureColumns = 34;

/// Writes a data file of record_count records: about 270 article codes, as
/// many unit codes (up to three letters and digits) as the unit-article pairs
/// need to be distinct but for about 1 % duplicates, small figures with many
/// zeros. The same seed gives the same file.
void write_data01a(const std::filesystem::path& path, std::uint32_t record_count,
                   std::uint64_t seed);

/// The data file of record_count records in dir, written with seed 1 unless
/// a file of that name and count is there already.
std::filesystem::path data01a_file(const std::filesystem::path& dir, std::uint32_t record_count);

}  // namespace th::bench
