#pragma once
// Records evaluated together. A batch holds up to kRows rows, each standing
// on a record of one table of a scope, with texts of its own for some named
// values (a check's dv_sele1 and dl_sele1). An expression runs over a batch
// node by node, a column of values per node, as columnar query engines run
// theirs, instead of walking its tree once per record; the figures of a
// column are read from the records once per batch for every expression.
//
//   expr::Batch batch(scope, kt, {dv_sele1, dl_sele1});
//   for (each record r) batch.add(r, {dv, dl});
//   expr::Rows rows, hits, faults;
//   rows.all(batch.size());
//   rule.test_batch(batch, rows, hits, faults);
#include <cstdint>
#include <initializer_list>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "platform/expr/column_runs.h"
#include "platform/expr/scope.h"

namespace th::expr {

/// Rows of a batch by position, ascending: those an expression is to be
/// evaluated on, or those it found true.
class Rows {
 public:
  /// No row.
  Rows() : idx_(new std::uint16_t[kCapacity]) {}
  /// The same rows as other.
  Rows(const Rows& other) : Rows() { *this = other; }
  Rows& operator=(const Rows& other);

  /// Rows 0 .. n-1.
  void all(int n);
  /// No row any more.
  void clear() { n_ = 0; }
  /// Appends a row beyond the last one.
  void push(int row) { idx_[n_++] = static_cast<std::uint16_t>(row); }
  /// How many rows.
  int size() const { return n_; }
  /// No row at all.
  bool empty() const { return n_ == 0; }
  /// The j-th row, from 0.
  int operator[](int j) const { return idx_[j]; }
  /// The rows in one array.
  const std::uint16_t* data() const { return idx_.get(); }
  /// Leaves only the rows that other does not hold.
  void remove(const Rows& other);

 private:
  static constexpr int kCapacity = 1024;
  std::unique_ptr<std::uint16_t[]> idx_;
  int n_ = 0;
};

/// The rows of one evaluation and what the expressions read of them.
class Batch {
 public:
  /// Most rows of a batch.
  static constexpr int kRows = 1024;

  /// Rows standing on records of the table of slot table, with their own
  /// texts for the text (or date) values of slots row_values. The scope must
  /// outlive the batch.
  Batch(Scope& scope, int table, std::vector<int> row_values);
  Batch(const Batch&) = delete;
  Batch& operator=(const Batch&) = delete;
  ~Batch();

  /// Forgets every row.
  void clear();
  /// Appends a row on record recno (1 .. record count, else dbf::Error) with
  /// the texts of the row values in their order; gives its position.
  int add(std::uint32_t recno, std::initializer_list<std::string_view> values);
  /// How many rows.
  int size() const { return size_; }
  /// kRows rows: no room for another.
  bool full() const { return size_ == kRows; }
  /// The record a row stands on.
  std::uint32_t recno(int row) const { return recnos_[static_cast<std::size_t>(row)]; }

  /// Puts the scope on a row: the table on its record, the row values set;
  /// for the evaluations that go record by record.
  void stand_on(int row);
  /// The scope whose table and values the rows are of.
  const Scope& scope() const { return scope_; }
  /// The slot of the rows' table.
  int table() const { return table_; }
  /// Which row value a value slot is (its place among row_values), -1 for a
  /// value the same on every row.
  int row_value(int slot) const;

  /// The numbers of a numeric column, by row. The first batch reads each
  /// column when it is first asked for; later ones read every column asked
  /// for before at once, a run of neighbouring columns per call.
  const double* numbers(int column);
  /// The bytes of a column, by row.
  const std::string_view* texts(int column);
  /// The texts of row value k, by row.
  const std::string_view* values(int k);

 private:
  friend class BatchEvaluator;
  /// Buffers of kRows values, taken and given back in stack order by the
  /// evaluation of nested nodes.
  template <class T>
  class Stack {
   public:
    T* take() {
      if (top_ == buffers_.size()) buffers_.push_back(std::make_unique<T[]>(kRows));
      return buffers_[top_++].get();
    }
    void give_back() { --top_; }
    void reset() { top_ = 0; }

   private:
    std::vector<std::unique_ptr<T[]>> buffers_;
    std::size_t top_ = 0;
  };
  /// A column read in this batch, or not yet.
  template <class T>
  struct Column {
    std::unique_ptr<T[]> values;
    std::uint32_t generation = 0;
  };
  template <class T>
  T* room(Column<T>& c) {
    if (!c.values) c.values = std::make_unique<T[]>(kRows);
    c.generation = generation_;
    read_ = true;
    return c.values.get();
  }
  void read_runs();
  void forget_columns();

  Scope& scope_;
  int table_;
  std::vector<int> row_values_;
  std::uint32_t generation_ = 1;  // counts the batches
  bool read_ = false;             // a column was read since the last row was added
  int size_ = 0;
  std::vector<std::uint32_t> recnos_;
  std::vector<const char*> records_;
  std::string bytes_;                             // the row values' texts
  std::vector<std::uint32_t> ends_;               // end of each row value in bytes_
  std::vector<Column<double>> numbers_;           // by column
  std::vector<Column<std::string_view>> texts_;   // by column
  std::vector<Column<std::string_view>> values_;  // by row value
  ColumnRuns runs_;                               // numeric columns asked for before
  std::uint32_t runs_read_ = 0;                   // the generation they were read in
  Stack<double> number_stack_;
  Stack<std::string_view> text_stack_;
  Stack<std::uint16_t> row_stack_;
  std::unique_ptr<std::uint8_t[]> marks_;  // by row, zero between two uses
};

}  // namespace th::expr
