/*
 * Gathers rows, each a record number with texts of its own, and hands them out as arrays indexed
 * by row. add() fills the per-row stores; numbers(), texts() and values() build a column when it
 * is first asked for and stamp it with the current generation, so that a second request gets the
 * same array. clear(), or an add() after a read, moves the generation on, which makes the built
 * columns stale at once while their memory stays for reuse.
 */
#include "platform/expr/batch.h"

#include <algorithm>
#include <cstring>
#include <stdexcept>

namespace th::expr {

static_assert(Batch::kRows <= 65536, "rows are numbered in 16 bits");

Rows& Rows::operator=(const Rows& other) {
  n_ = other.n_;
  std::memcpy(idx_.get(), other.idx_.get(), sizeof(std::uint16_t) * static_cast<std::size_t>(n_));
  return *this;
}

// n must not exceed kCapacity, the fixed size of the array.
void Rows::all(int n) {
  for (int i = 0; i < n; ++i) idx_[i] = static_cast<std::uint16_t>(i);
  n_ = n;
}

// Both lists ascend, so one walk over them is enough: {0,2,5,7} without {2,3,7} leaves {0,5}. kept
// never passes i, so the rows can be packed in place.
void Rows::remove(const Rows& other) {
  int kept = 0, j = 0;
  for (int i = 0; i < n_; ++i) {
    const std::uint16_t row = idx_[i];
    while (j < other.n_ && other.idx_[j] < row) ++j;
    if (j < other.n_ && other.idx_[j] == row) continue;
    idx_[kept++] = row;
  }
  n_ = kept;
}

Batch::Batch(Scope& scope, int table, std::vector<int> row_values)
    : scope_(scope),
      table_(table),
      row_values_(std::move(row_values)),
      marks_(std::make_unique<std::uint8_t[]>(kRows)) {
  for (const int slot : row_values_) {
    const Type t = scope.value(slot).type;
    if (t != Type::Text && t != Type::Date)
      throw std::logic_error("a value of its own on every row of a batch is a text");
  }
  const std::size_t columns = scope.table(table).fields().size();
  numbers_.resize(columns);
  texts_.resize(columns);
  values_.resize(row_values_.size());
  recnos_.reserve(kRows);
  records_.reserve(kRows);
  ends_.reserve(kRows * row_values_.size());
}

Batch::~Batch() = default;

void Batch::clear() {
  size_ = 0;
  recnos_.clear();
  records_.clear();
  bytes_.clear();
  ends_.clear();
  forget_columns();
}

// Stamp 0 means never read, so the generation skips it. Without the reset on wrapping, a very old
// stamp could match again and pass off stale figures as current.
void Batch::forget_columns() {
  read_ = false;
  if (++generation_ == 0) {  // wrapped: forget every stamp
    for (auto& c : numbers_) c.generation = 0;
    for (auto& c : texts_) c.generation = 0;
    for (auto& c : values_) c.generation = 0;
    runs_read_ = 0;
    generation_ = 1;
  }
}

// Call it only while full() is false, since column arrays hold kRows values. A refused recno
// throws before any per-row store has grown, which keeps them in step.
int Batch::add(std::uint32_t recno, std::initializer_list<std::string_view> values) {
  if (read_) forget_columns();  // they lack the new row
  // The record's bytes are checked now, so that no evaluation meets a bad row.
  records_.push_back(scope_.table(table_).record(recno).data());
  recnos_.push_back(recno);
  std::size_t k = 0;
  for (std::string_view v : values) {
    if (k++ == row_values_.size()) break;
    bytes_.append(v);
    ends_.push_back(static_cast<std::uint32_t>(bytes_.size()));
  }
  // Missing texts become empty and surplus ones are dropped, so each row has the same number of
  // ends. With two row values, rows {"A","BC"} and {"D"} give the ends 1, 3, 4, 4.
  for (; k < row_values_.size(); ++k) ends_.push_back(static_cast<std::uint32_t>(bytes_.size()));
  return size_++;
}

void Batch::stand_on(int row) {
  scope_.go(table_, recno(row));
  for (std::size_t k = 0; k < row_values_.size(); ++k) {
    // A text begins where the one before it ends, even across rows: with the ends 1, 3, 4, 4, row
    // 1 has its first text at 3..4 and an empty second one.
    const std::size_t at = static_cast<std::size_t>(row) * row_values_.size() + k;
    const std::uint32_t begin = at == 0 ? 0 : ends_[at - 1];
    scope_.set_text(row_values_[k], std::string_view(bytes_).substr(begin, ends_[at] - begin));
  }
}

int Batch::row_value(int slot) const {
  for (std::size_t k = 0; k < row_values_.size(); ++k)
    if (row_values_[k] == slot) return static_cast<int>(k);
  return -1;
}

void Batch::read_runs() {
  runs_read_ = generation_;
  const dbf::Table& t = scope_.table(table_);
  const auto& fields = t.fields();
  auto width = [&](int c) { return fields[static_cast<std::size_t>(c)].length; };
  constexpr int kMost = 64;
  double figures[kMost];
  double* columns[kMost];
  for (const auto& [first, count] : runs_) {
    // Fields of one width at a time: the engine parses such a run in a loop
    // made for that width.
    for (int c = first, end = first + count; c < end;) {
      // Neighbours of widths 8, 8, 8, 3, 3 are read as a stretch of three and one of two; kMost
      // also ends a stretch, as figures has no more room.
      int n = 1;
      while (c + n < end && n < kMost && width(c + n) == width(c)) ++n;
      for (int j = 0; j < n; ++j) columns[j] = room(numbers_[static_cast<std::size_t>(c + j)]);
      for (int row = 0; row < size_; ++row) {
        t.numbers(recnos_[static_cast<std::size_t>(row)], c, n, figures);
        for (int j = 0; j < n; ++j) columns[j][row] = figures[j];
      }
      c += n;
    }
  }
}

const double* Batch::numbers(int column) {
  auto& c = numbers_[static_cast<std::size_t>(column)];
  if (c.generation == generation_) return c.values.get();
  // The runs are read at most once per generation; a column that joins them later in the same
  // batch must not cause a second pass.
  if (runs_read_ != generation_) {
    read_runs();
    if (c.generation == generation_) return c.values.get();
  }
  // A column not asked for before: alone now, with the others from the next batch on.
  double* out = room(c);
  const dbf::Table& t = scope_.table(table_);
  for (int row = 0; row < size_; ++row)
    out[row] = t.number(recnos_[static_cast<std::size_t>(row)], column);
  add_column(runs_, column);
  return out;
}

// The views point into the table's own records, blanks included, so those bytes must stay in place
// while the column is used.
const std::string_view* Batch::texts(int column) {
  auto& c = texts_[static_cast<std::size_t>(column)];
  if (c.generation == generation_) return c.values.get();
  std::string_view* out = room(c);
  const dbf::Field& f = scope_.table(table_).fields()[static_cast<std::size_t>(column)];
  for (int row = 0; row < size_; ++row)
    out[row] = std::string_view(records_[static_cast<std::size_t>(row)] + f.offset, f.length);
  return out;
}

// The views point into bytes_, which may move when add() appends; columns read before that must
// therefore be forgotten.
const std::string_view* Batch::values(int k) {
  auto& c = values_[static_cast<std::size_t>(k)];
  if (c.generation == generation_) return c.values.get();
  std::string_view* out = room(c);
  const std::size_t per_row = row_values_.size();
  for (int row = 0; row < size_; ++row) {
    const std::size_t at = static_cast<std::size_t>(row) * per_row + static_cast<std::size_t>(k);
    const std::uint32_t begin = at == 0 ? 0 : ends_[at - 1];
    out[row] = std::string_view(bytes_).substr(begin, ends_[at] - begin);
  }
  return out;
}

}  // namespace th::expr
