#pragma once
// Records as the rules see them, a batch at a time: each record's number with
// its unit and article (or line) codes trimmed and lower-cased, in one buffer
// that never grows while the batch fills, so that filling it allocates nothing.
#include <cstdint>
#include <string>
#include <vector>

#include "checking/check_form.h"
#include "checking/rule_set.h"
#include "platform/dbf/table.h"
#include "platform/expr/batch.h"

namespace th::checking {

/// How many records ahead of the one it reads a walk over the file in
/// stored order fetches, to have them at hand across the pages they lie on.
inline constexpr std::uint32_t kFetchAhead = 8;

/// Up to kRows records of a data file for the rules.
class RuleRows {
 public:
  /// Rows of one batch of the rules.
  static constexpr std::size_t kRows = expr::Batch::kRows;

  /// Rows of data, whose fields f the codes are read from; data must outlive them.
  RuleRows(const dbf::Table& data, const DataFields& f);

  /// kRows rows: no room for another.
  bool full() const { return rows_.size() == kRows; }
  /// No row any more.
  void clear() { rows_.clear(); }
  /// Appends record r.
  void add(std::uint32_t r);
  /// The rows, in the order added.
  const std::vector<RuleRow>& rows() const { return rows_; }

 private:
  const dbf::Table& data_;
  DataFields f_;
  std::size_t width_ = 0;
  std::string bytes_;
  std::vector<RuleRow> rows_;
};

}  // namespace th::checking
