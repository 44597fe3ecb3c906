#pragma once
// The yardstick of the check: the 25 rules of bench/rules01a.txt written by
// hand, as a C++ programmer writes them for this one file, over a 01A-shaped
// data file read without the table engine. Two forms of it: the yardstick
// itself (the file read whole, the figures parsed in place), and a plain
// loop such as one writes first (a record at a time through stdio, each
// figure through atoi), to show the yardstick is no slower than that.
#include <cstdint>
#include <filesystem>

namespace th::bench {

/// Reads the file whole, parses every record's figures and counts the
/// records for which one of the rules holds.
std::uint32_t hand_check(const std::filesystem::path& data);

/// The same through fread() of one record at a time and atoi() of each figure.
std::uint32_t plain_check(const std::filesystem::path& data);

/// The floor of one safe rewrite of a file: its bytes read, written to a new
/// file beside target, flushed to the disk, and renamed over target.
void safe_rewrite(const std::filesystem::path& from, const std::filesystem::path& target);

}  // namespace th::bench
