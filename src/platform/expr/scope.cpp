/*
 * Keeps the tables and named values that bound expressions reach by slot, and caches the numbers
 * of the record each table stands on. go() moves a table and raises its generation, which outdates
 * the cached numbers without clearing them. The first read_number() after that refills the columns
 * listed in runs; a column outside them is read alone and added to the list. Slots are indexes
 * into vectors that only grow, so a slot once given stays good.
 */
#include "platform/expr/scope.h"

#include <algorithm>
#include <cassert>

#include "platform/expr/column_runs.h"
#include "platform/expr/text_ops.h"

namespace th::expr {

int Scope::add_table(std::string_view alias, const dbf::Table& table) {
  int slot = table_slot(alias);
  if (slot < 0) {
    tables_.push_back({std::string(alias), &table, 0, 0, 0, {}, {}, {}});
    slot = static_cast<int>(tables_.size()) - 1;
  } else {
    tables_[slot].table = &table;
    tables_[slot].recno = 0;
  }
  // Nothing read from a table that stood in this slot before is kept.
  OpenTable& t = tables_[slot];
  t.numbers.assign(table.fields().size(), 0);
  t.read_in.assign(table.fields().size(), 0);
  t.runs.clear();
  // Stamps of 0 against a generation of 1 mean that no column counts as read yet.
  t.generation = 1;
  t.filled = 0;
  if (selected_ < 0) selected_ = slot;
  for (const auto& f : table.fields())
    if (f.length > blanks_.size()) blanks_.assign(f.length, ' ');
  return slot;
}

void Scope::select(int slot) {
  assert(slot >= 0 && slot < static_cast<int>(tables_.size()));
  selected_ = slot;
}

void Scope::go(int slot, std::uint32_t recno) {
  OpenTable& t = tables_[slot];
  // Record 0 stands for outside the table: with 5 records, both 0 and 6 end up as 0, and numbers
  // then read as 0.
  t.recno = recno >= 1 && recno <= t.table->record_count() ? recno : 0;
  if (++t.generation == 0) {  // wrapped: forget every stamp
    std::fill(t.read_in.begin(), t.read_in.end(), 0);
    t.generation = 1;
    t.filled = 0;
  }
}

double Scope::read_number(const OpenTable& t, std::size_t column) {
  // Only the first miss after a go() refills the runs; a later miss in the same generation is a
  // column that no run holds.
  if (t.filled != t.generation) {
    t.filled = t.generation;
    for (const auto& [first, count] : t.runs) {
      double* out = t.numbers.data() + first;
      if (t.recno)
        t.table->numbers(t.recno, first, count, out);
      else
        std::fill_n(out, count, 0.0);
      std::fill_n(t.read_in.data() + first, count, t.generation);
    }
    if (t.read_in[column] == t.generation) return t.numbers[column];
  }
  // A column not read before: alone now, with the others from the next go() on.
  const int c = static_cast<int>(column);
  const double v = t.recno ? t.table->number(t.recno, c) : 0;
  t.read_in[column] = t.generation;
  add_column(t.runs, c);
  return t.numbers[column] = v;
}

int Scope::define(std::string_view name, Value value) {
  assert(value.type != Type::Any);
  int slot = value_slot(name);
  // A name declared again keeps its slot, so whoever holds the slot sees the new value.
  if (slot >= 0) {
    values_[slot].value = std::move(value);
    return slot;
  }
  values_.push_back({std::string(name), std::move(value)});
  return static_cast<int>(values_.size()) - 1;
}

int Scope::value_slot(std::string_view name) const {
  for (std::size_t i = 0; i < values_.size(); ++i)
    if (same_name(values_[i].name, name)) return static_cast<int>(i);
  return -1;
}

int Scope::table_slot(std::string_view alias) const {
  for (std::size_t i = 0; i < tables_.size(); ++i)
    if (same_name(tables_[i].alias, alias)) return static_cast<int>(i);
  return -1;
}

void Scope::set_text(int slot, std::string_view bytes) {
  Value& v = values_[slot].value;
  assert(v.type == Type::Text || v.type == Type::Date);
  v.text.assign(bytes.data(), bytes.size());
}

void Scope::set_number(int slot, double number) {
  Value& v = values_[slot].value;
  assert(v.type == Type::Number);
  v.number = number;
}

void Scope::set_logical(int slot, bool logical) {
  Value& v = values_[slot].value;
  assert(v.type == Type::Logical);
  v.logical = logical;
}

}  // namespace th::expr
