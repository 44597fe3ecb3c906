#pragma once
// Data files shaped like a form 01C data file, for benchmarks: dv C(3),
// sttdong C(3), c1..c10 N(6,0), loi N(1,0); and the table engine's open and
// sums of c1..c10 per line over such a file, the yardstick beside which the
// 01C commands are measured.
#include <array>
#include <cstdint>
#include <filesystem>
#include <string>
#include <unordered_map>
#include <vector>

namespace th::bench {

/// Number of figure columns c1..c10.
constexpr int kFigureColumns01C = 10;

/// The lines a unit keys: 01 to 39 and 25a.
std::vector<std::string> lines_01c();

/// Writes a data file of record_count records: every unit keys the lines in
/// an order of its own, as many units (three letters and digits) as needed,
/// about 1 % of the records repeat a unit and line and 1 in 500 has a line
/// that the line table lacks; small figures with many zeros.
void write_data01c(const std::filesystem::path& path, std::uint32_t record_count,
                   std::uint64_t seed);

/// The data file of record_count records in dir, written with seed 1 unless
/// a file of that name and count is there already.
std::filesystem::path data01c_file(const std::filesystem::path& dir, std::uint32_t record_count);

/// Sums of c1..c10 per line, the line's 3 bytes packed into the key.
using LineSums = std::unordered_map<std::uint32_t, std::array<std::int64_t, kFigureColumns01C>>;

/// Opens the data file read-only and adds up its figures per line.
LineSums open_and_sum_01c(const std::filesystem::path& data);

}  // namespace th::bench
