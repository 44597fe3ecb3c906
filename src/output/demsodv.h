#pragma once
// The unit count: the short text that tells the report headers whose figures
// the totals cover.
#include <cstdint>
#include <string_view>
#include <unordered_set>

#include "platform/dbf/table.h"
#include "session/context.h"

namespace th::output {

/// The distinct unit codes (trimmed, blanks aside) of the records of a data
/// file, counted record by record, so that a walk over the file for another
/// purpose counts them on the way.
class UnitCount {
 public:
  /// Counts the units of data; the table must outlive the count.
  explicit UnitCount(const dbf::Table& data);
  /// The unit of record recno.
  void add(std::uint32_t recno);
  /// Distinct units of the records added.
  std::uint32_t count() const;

 private:
  const dbf::Table& data_;
  int dv_;
  bool narrow_;
  std::unordered_set<std::uint64_t> packed_;
  std::uint64_t last_ = 0;                      // no packed key is 0: it holds the length
  std::unordered_set<std::string_view> units_;  // views into the table's records
};

/// The number of distinct unit codes (trimmed, blanks aside) of a data file.
std::uint32_t count_units(const dbf::Table& data);

/// Sets csodv from the level in cap and, below the province level, from the
/// units of the data file at teph. Callers make sure the file exists.
void demsodv(session::Context& ctx);

/// demsodv over the data file the caller has open already.
void demsodv(session::Context& ctx, const dbf::Table& data);
/// demsodv with the units of the data file counted already.
void demsodv(session::Context& ctx, std::uint32_t units);

}  // namespace th::output
