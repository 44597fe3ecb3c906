#pragma once
// What a rule can name: the open tables, each standing on a record that the
// caller moves, and the named values of the working context. An expression
// is bound to one scope once; moving a record or changing a value between two
// evaluations needs no rebinding. The numbers of the record a table stands on
// are read once and shared by every expression of the scope, since a check
// runs its rules one by one over the same record; go() forgets them, so a
// caller that changes a record's figures goes to it again before evaluating.
// The columns read on one record are read on the next in one call of the
// table engine, run by run of neighbouring columns.
#include <cstdint>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "platform/dbf/table.h"
#include "platform/expr/value.h"

namespace th::expr {

/// The tables and named values in scope. Its expressions share the numbers
/// read from the records, so no two of them are evaluated at once.
class Scope {
 public:
  /// Makes table known under alias (without regard to case) and gives its
  /// slot; the first table added is the selected one. The table must outlive
  /// the scope and every expression bound to it.
  int add_table(std::string_view alias, const dbf::Table& table);
  /// Makes the table of slot the one whose fields are named without prefix.
  void select(int slot);
  /// Puts a table on record recno (from 1). Outside 1..record_count the
  /// fields read blank, as at the end of a file. The numbers read from the
  /// table are read again afterwards, even for the same record.
  void go(int slot, std::uint32_t recno);
  /// The number in a numeric column of the record a table stands on (0
  /// outside the table), read from the record once after each go().
  double number(int slot, int column) const {
    const OpenTable& t = tables_[static_cast<std::size_t>(slot)];
    const auto c = static_cast<std::size_t>(column);
    return t.read_in[c] == t.generation ? t.numbers[c] : read_number(t, c);
  }

  /// Declares a named value and gives its slot; declaring a name again
  /// replaces its value and type.
  int define(std::string_view name, Value value);
  /// The slot of a named value, -1 when there is none.
  int value_slot(std::string_view name) const;
  /// Change a named value without changing its type (set before each record).
  void set_text(int slot, std::string_view bytes);
  void set_number(int slot, double number);
  void set_logical(int slot, bool logical);

  /// The slot of a table by alias, -1 when there is none.
  int table_slot(std::string_view alias) const;
  /// The selected table's slot, -1 when no table is open.
  int selected() const { return selected_; }
  /// The table of a slot.
  const dbf::Table& table(int slot) const { return *tables_[slot].table; }
  /// The alias a table was added under.
  const std::string& alias(int slot) const { return tables_[slot].alias; }
  /// The record a table stands on; 0 when outside the table.
  std::uint32_t recno(int slot) const { return tables_[slot].recno; }
  /// A named value.
  const Value& value(int slot) const { return values_[slot].value; }
  /// Blanks as long as the widest field, read for a field outside the table.
  std::string_view blanks(std::size_t length) const {
    return std::string_view(blanks_).substr(0, length);
  }

 private:
  struct OpenTable {
    std::string alias;
    const dbf::Table* table;
    std::uint32_t recno;
    std::uint32_t generation;                       // counts the go()s
    mutable std::uint32_t filled;                   // the generation runs were read in
    mutable std::vector<double> numbers;            // by column
    mutable std::vector<std::uint32_t> read_in;     // the generation each was read in
    mutable std::vector<std::pair<int, int>> runs;  // columns read before (ColumnRuns)
  };
  static double read_number(const OpenTable& t, std::size_t column);
  struct Named {
    std::string name;
    Value value;
  };
  std::vector<OpenTable> tables_;
  std::vector<Named> values_;
  int selected_ = -1;
  std::string blanks_;
};

}  // namespace th::expr
