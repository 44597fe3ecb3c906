#pragma once
// The rows of the code lookup: a table's first two user fields, code and
// name, of every record (marked for deletion or not), in ascending numeric
// value of one of its fields, equal values in stored order. The bytes are
// kept as the table holds them and decoded only for the rows asked for, so
// that a list of a million records opens at once.
#include <cstdint>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "platform/dbf/table.h"

namespace th::entry {

class LookupRows {
 public:
  LookupRows() = default;
  /// The rows of table in the numeric order of order_field.
  LookupRows(const dbf::Table& table, std::string_view order_field);
  /// Rows of code and name as TCVN3 bytes, in the order given.
  explicit LookupRows(const std::vector<std::pair<std::string, std::string>>& rows);

  std::size_t size() const { return order_.size(); }
  bool empty() const { return order_.empty(); }
  /// The code of row i trimmed, as stored (TCVN3).
  std::string_view code_bytes(std::size_t i) const;
  /// The same, decoded for the screen.
  std::string code(std::size_t i) const;
  /// The name of row i trimmed at the right, decoded.
  std::string name(std::size_t i) const;

 private:
  std::string_view field(std::size_t i, std::size_t offset, std::size_t width) const;

  std::size_t code_width_ = 0, name_width_ = 0;
  std::string bytes_;                 // record by record in stored order: code, then name
  std::vector<std::uint32_t> order_;  // the record of each row, from 0
};

}  // namespace th::entry
