#pragma once
// Exact sums of the figure columns c1 ... cN of a data file. Figures are whole
// numbers; they are added as 64-bit integers, and the result table's fields
// are made wide enough for any sum the file can give.
#include <cstdint>
#include <stdexcept>
#include <string>
#include <vector>

#include "platform/dbf/table.h"

namespace th::output {

/// A figure that stops a total: a field that holds no whole number, or a
/// sum that cannot be formed exactly. The command names its data file.
struct FigureFault : std::runtime_error {
  /// Why the total stops.
  enum class Kind { NoNumber, SumTooLarge };
  FigureFault(Kind kind, std::uint32_t recno, std::string field);
  Kind kind;
  std::uint32_t recno;  ///< the record of the data file
  std::string field;    ///< c1 ... cN
};

/// The message of a fault for the user: Vietnamese, naming the data file by
/// its logical path, the record and the field.
std::string figure_fault_message(const FigureFault& fault, const std::string& data_file);

/// Number of figure columns totalled for a form: 34 (01A, 01B), 19 (07), 22 (09, 10).
int figure_count(const std::string& form);

/// The figure columns c1 ... cN of a data file, by field index.
class FigureColumns {
 public:
  /// Finds c1 ... c<count> in data; a missing column throws dbf::Error naming the file.
  FigureColumns(const dbf::Table& data, int count);

  /// Number of columns.
  std::size_t size() const { return columns_.size(); }
  /// Adds the figures of record recno to sums (size() entries); throws
  /// FigureFault for a field that holds no whole number or a sum that
  /// overflows, the sums then unusable.
  void add(const dbf::Table& data, std::uint32_t recno, std::int64_t* sums) const;
  /// The result fields c1 ... cN: wide enough for the sum of every record of
  /// data, so that no total can overflow its field.
  std::vector<dbf::FieldSpec> result_fields(const dbf::Table& data) const;

  /// Most columns a run read in one call holds.
  static constexpr int kMaxRun = 64;

 private:
  /// Columns that are consecutive fields, read in one call: count columns
  /// from column first on are the fields from field on.
  struct Run {
    int field;
    int count;
    std::size_t first;
    bool bounded;  ///< no sum of its figures can overflow
  };
  std::vector<int> columns_;
  std::vector<Run> runs_;
};

/// Writes sums into fields first ... first+count-1 of record recno of table.
void set_figures(dbf::Table& table, std::uint32_t recno, int first,
                 const std::vector<std::int64_t>& sums);

}  // namespace th::output
