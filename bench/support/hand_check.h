#pragma once
// The yardsticks of the check: the 25 rules of bench/rules01a.txt written by
// hand, as a C++ programmer writes them for this one file, over a 01A-shaped
// data file read without the table engine. The whole record check by hand
// does what the check command does before it writes: the rules, the look-ups
// in the unit and article lists, the duplicate pass, every record's new
// code. The rules alone come in two forms: the file read whole with the
// figures parsed in place, and a plain loop such as one writes first (a
// record at a time through stdio, each figure through atoi).
#include <cstdint>
#include <filesystem>

namespace th::bench {

/// What the whole check by hand found.
struct HandCheck {
  std::uint32_t wrong = 0;       ///< records found wrong (rules or look-ups)
  std::uint32_t duplicates = 0;  ///< records with the duplicate mark afterwards
  std::uint32_t changed = 0;     ///< records whose code changed
};

/// The whole record check by hand: the file read whole, each figure parsed a
/// word at a time, the 25 rules; where none holds, the trimmed, lower-cased
/// unit looked up in the unit list (field dv of units) and the article in the
/// article list (field DL of articles, an article flagged 0 in Tq_Huyen
/// being wrong at district level); the code raised or lowered as the record
/// check pass does; then the duplicate pass through a hash of the trimmed
/// unit and the trimmed, lower-cased article, every record given its code.
HandCheck whole_hand_check(const std::filesystem::path& data, const std::filesystem::path& units,
                           const std::filesystem::path& articles);

/// Reads the file whole, parses every record's figures and counts the
/// records for which one of the rules holds.
std::uint32_t hand_check(const std::filesystem::path& data);

/// The same through fread() of one record at a time and atoi() of each figure.
std::uint32_t plain_check(const std::filesystem::path& data);

/// The floor of one safe rewrite of a file: its bytes mapped, written to a
/// new file beside target, flushed to the disk, and renamed over target.
void safe_rewrite(const std::filesystem::path& from, const std::filesystem::path& target);

}  // namespace th::bench
