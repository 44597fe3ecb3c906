/*
 * Finds the rows of a batch on which a bound program's logical root is true, working column by
 * column. The constructor settles once whether the program suits this; test() then starts logic()
 * at the root, which recurses and calls num() and text() for its operands. Row selections travel
 * down, while columns, constants and shorter row lists come back up. Faulted rows gather in marks
 * shared by the node methods, which test() turns into a sorted list and clears again.
 */
#include "platform/expr/batch_evaluator.h"

#include <algorithm>
#include <cmath>
#include <cstring>

#include "platform/expr/evaluator.h"
#include "platform/expr/row_ops.h"
#include "platform/expr/text_ops.h"
#include "platform/text/xbase_text.h"

namespace th::expr {

// Raw pointers into the program's vectors are kept, so the program must outlive the evaluator and
// must not grow meanwhile. make_unique zeroes the arrays, which gives faulted_ the blank state
// test() expects.
BatchEvaluator::BatchEvaluator(const Program& program)
    : p_(program),
      nodes_(program.nodes.data()),
      kids_(program.kids.data()),
      faulted_(std::make_unique<std::uint8_t[]>(Batch::kRows)),
      fault_rows_(std::make_unique<std::uint16_t[]>(Batch::kRows)) {
  supported_ = program.root >= 0 && program.node(program.root).type == Type::Logical;
  for (const Node& n : program.nodes) {
    if (!supports(n, program)) supported_ = false;
    if (n.table < 0) continue;
    // A second table rules the batch run out for good, so it does not matter which slot table_
    // then holds. Slots -1, 0, 0 leave table_ at 0 and supported_ alone; slots 0, 1 clear
    // supported_.
    if (table_ >= 0 && n.table != table_) supported_ = false;
    table_ = n.table;
  }
}

bool BatchEvaluator::supports(const Node& n, const Program& p) {
  if (n.type == Type::Any) return false;
  switch (n.code) {
    case Code::Expect:
    case Code::Dynamic:
    case Code::Concat:
    case Code::ConcatMove:
      return false;
    case Code::Call:
      break;
    default:
      return true;
  }
  switch (n.fn) {
    case Fn::Upper:
    case Fn::Lower:
    case Fn::Str:
    case Fn::Space:
    case Fn::Replicate:
    case Fn::Chr:
    case Fn::Padl:
    case Fn::Padr:
    case Fn::Padc:
      return false;  // they make texts
    case Fn::Max:
    case Fn::Min:
      return n.type != Type::Logical;
    case Fn::Inlist:
    case Fn::Between:
      // The first argument speaks for all: the binder rejects mixed known types, and an argument
      // of type Any is a node of its own that already fails the check above.
      return p.node(p.kid(n, 0)).type != Type::Logical;
    default:
      return true;
  }
}

// rows has to be ascending for hits to come out ascending. A faulted row can still be in logic()'s
// answer: with A / B = 0 and B zero on row 5, arith() stores 0 and the comparison holds, so row 5
// must be kept out of hits.
void BatchEvaluator::test(Batch& batch, const Rows& rows, Rows& hits, Rows& faults) {
  batch_ = &batch;
  batch.number_stack_.reset();
  batch.text_stack_.reset();
  batch.row_stack_.reset();
  hits.clear();
  faults.clear();
  RowRoom out(batch.row_stack_);
  int n = 0;
  try {
    n = logic(p_.root, {rows.data(), rows.size()}, out.get());
  } catch (...) {
    // The marks outlive the call, and fault() skips a row already marked, so one left behind would
    // hide that row's fault in the next test. Clearing by the list touches just the marked rows.
    for (int j = 0; j < fault_count_; ++j) faulted_[fault_rows_[j]] = 0;
    fault_count_ = 0;
    throw;
  }
  if (fault_count_ == 0) {
    for (int j = 0; j < n; ++j) hits.push(out.get()[j]);
    return;
  }
  for (int j = 0; j < n; ++j)
    if (!faulted_[out.get()[j]]) hits.push(out.get()[j]);
  std::sort(fault_rows_.get(), fault_rows_.get() + fault_count_);
  for (int j = 0; j < fault_count_; ++j) {
    faults.push(fault_rows_[j]);
    faulted_[fault_rows_[j]] = 0;
  }
  fault_count_ = 0;
}

BatchEvaluator::Num BatchEvaluator::num(int i, Sel s, double* room) {
  const Node& n = nodes_[i];
  switch (n.code) {
    case Code::Number:
      return {nullptr, n.number};
    case Code::FieldNumber:
      return {batch_->numbers(n.index), 0};
    case Code::ValueNumber:
      return {nullptr, batch_->scope().value(n.index).number};
    case Code::Neg: {
      const Num a = num(kid(n, 0), s, room);
      // A constant stays a constant and room is left unwritten, so callers must read the returned
      // Num, not room.
      if (!a.v) return {nullptr, -a.c};
      for_rows(s, most_rows(s), [&](int r) { room[r] = -a.v[r]; });
      return {room, 0};
    }
    case Code::Arith: {
      const Num a = num(kid(n, 0), s, room);
      // The left operand may already sit in room, so the right one needs a buffer of its own, held
      // until arith() has read it.
      NumRoom other(batch_->number_stack_);
      const Num b = num(kid(n, 1), s, other.get());
      return arith(n.op, a, b, s, room);
    }
    case Code::Call:
      return call_number(n, s, room);
    default:
      // Not a number node: the binder types every node, so this is ours.
      for (int j = 0; j < s.n; ++j) fault(s.idx[j]);
      return {nullptr, 0};
  }
}

BatchEvaluator::Num BatchEvaluator::arith(Op op, Num a, Num b, Sel s, double* room) {
  const int all = most_rows(s);
  switch (op) {
    case Op::Add:
      return map2(s, all, a, b, room, [](double x, double y) { return x + y; });
    case Op::Sub:
      return map2(s, all, a, b, room, [](double x, double y) { return x - y; });
    case Op::Mul:
      return map2(s, all, a, b, room, [](double x, double y) { return x * y; });
    case Op::Pow:
      return map2(s, all, a, b, room, [](double x, double y) { return std::pow(x, y); });
    default:
      break;
  }
  // Division and remainder: a zero divisor is a fault of its row.
  const bool div = op == Op::Div;
  // No row can fault on a constant divisor other than zero, so this may compute rows outside s
  // too.
  if (!b.v && b.c != 0)
    return map2(s, all, a, b, room,
                [div](double x, double y) { return div ? x / y : modulo(x, y); });
  // Just the rows of s are visited: in B <> 0 .AND. A / B > 1 the rows with B zero were dropped by
  // the first operand and must not be marked.
  for (int j = 0; j < s.n; ++j) {
    const int r = s.idx[j];
    const double x = a.at(r), y = b.at(r);
    if (y == 0) {
      fault(r);
      room[r] = 0;
    } else {
      room[r] = div ? x / y : modulo(x, y);
    }
  }
  return {room, 0};
}

BatchEvaluator::Txt BatchEvaluator::text(int i, Sel s, std::string_view* room) {
  const Node& n = nodes_[i];
  switch (n.code) {
    case Code::Text:
      return {nullptr, p_.literal(n)};
    case Code::FieldText:
    case Code::FieldDate:
      return {batch_->texts(n.index), {}};
    case Code::ValueText:
    case Code::ValueDate: {
      const int k = batch_->row_value(n.index);
      if (k >= 0) return {batch_->values(k), {}};
      return {nullptr, batch_->scope().value(n.index).text};
    }
    case Code::Call:
      return call_text(n, s, room);
    default:
      for (int j = 0; j < s.n; ++j) fault(s.idx[j]);
      return {nullptr, {}};
  }
}

int BatchEvaluator::logic(int i, Sel s, std::uint16_t* out) {
  const Node& n = nodes_[i];
  switch (n.code) {
    case Code::Logical:
      if (n.number == 0) return 0;
      std::memcpy(out, s.idx, sizeof(std::uint16_t) * static_cast<std::size_t>(s.n));
      return s.n;
    case Code::FieldLogical: {
      const std::string_view* t = batch_->texts(n.index);
      return select_rows(s, out, [&](int r) { return true_byte(t[r]); });
    }
    case Code::ValueLogical:
      return logic_constant(s, batch_->scope().value(n.index).logical, out);
    case Code::Not: {
      RowRoom t(batch_->row_stack_);
      const int nt = logic(kid(n, 0), s, t.get());
      // A row that faulted in the kid may come out as true here; test() filters it out at the end.
      return difference(s.idx, s.n, t.get(), nt, out);
    }
    case Code::And: {
      // Each operand sees the rows the ones before it found true.
      RowRoom other(batch_->row_stack_);
      // The buffers swap roles because logic() must not write into the buffer it reads its rows
      // from. With three operands the second writes to other and the third back to out; with two
      // the result ends in other, at is 1, and a copy is needed.
      std::uint16_t* bufs[2] = {out, other.get()};
      int count = logic(kid(n, 0), s, out), at = 0;
      for (int k = 1; k < n.count && count > 0; ++k) {
        count = logic(kid(n, k), {bufs[at], count}, bufs[1 - at]);
        at = 1 - at;
      }
      if (at == 1)
        std::memcpy(out, other.get(), sizeof(std::uint16_t) * static_cast<std::size_t>(count));
      return count;
    }
    case Code::Or: {
      // Each operand sees the rows the ones before it left open.
      RowRoom open(batch_->row_stack_), found(batch_->row_stack_), joined(batch_->row_stack_);
      int count = 0, open_count = s.n;
      std::memcpy(open.get(), s.idx, sizeof(std::uint16_t) * static_cast<std::size_t>(s.n));
      for (int k = 0; k < n.count && open_count > 0; ++k) {
        const int nf = logic(kid(n, k), {open.get(), open_count}, found.get());
        if (nf == 0) continue;
        // From rows 1 2 3 4, a first operand true on 2 gives out {2} and open {1 3 4}; a second
        // true on 1 and 4 gives out {1 2 4} and open {3}. The difference() call writes over its
        // own first input and has to go on allowing that.
        count = merge(out, count, found.get(), nf, joined.get());
        std::memcpy(out, joined.get(), sizeof(std::uint16_t) * static_cast<std::size_t>(count));
        open_count = difference(open.get(), open_count, found.get(), nf, open.get());
      }
      return count;
    }
    case Code::CompareNumber: {
      NumRoom ra(batch_->number_stack_), rb(batch_->number_stack_);
      const Num x = num(kid(n, 0), s, ra.get());
      const Num y = num(kid(n, 1), s, rb.get());
      return compare_numbers(n.op, x, y, s, out);
    }
    case Code::CompareText: {
      TextRoom ra(batch_->text_stack_), rb(batch_->text_stack_);
      const Txt x = text(kid(n, 0), s, ra.get());
      const Txt y = text(kid(n, 1), s, rb.get());
      return compare_texts(n.op, x, y, s, out);
    }
    case Code::CompareLogical: {
      // Both sides are evaluated on every row, as for one record.
      RowRoom ta(batch_->row_stack_), tb(batch_->row_stack_);
      const int na = logic(kid(n, 0), s, ta.get());
      const int nb = logic(kid(n, 1), s, tb.get());
      std::uint8_t* marks = batch_->marks_.get();
      // Bit 1 means the left side is true, bit 2 the right, so 0 and 3 mean equal. The marks
      // belong to the batch, so nested comparisons must finish before this point, and the
      // selection below zeroes each row of s as it reads it.
      for (int j = 0; j < na; ++j) marks[ta.get()[j]] |= 1;
      for (int j = 0; j < nb; ++j) marks[tb.get()[j]] |= 2;
      const bool ne = n.op == Op::Ne;
      const int count = select_rows(s, out, [&](int r) {
        const bool same = marks[r] == 0 || marks[r] == 3;
        marks[r] = 0;
        return same != ne;
      });
      return count;
    }
    case Code::Contains: {
      TextRoom ra(batch_->text_stack_), rb(batch_->text_stack_);
      const Txt x = text(kid(n, 0), s, ra.get());
      const Txt y = text(kid(n, 1), s, rb.get());
      return select_rows(s, out, [&](int r) {
        const std::string_view a = x.at(r);
        // An empty text counts as not contained, though find() would report it at position 0.
        return !a.empty() && y.at(r).find(a) != std::string_view::npos;
      });
    }
    case Code::Call:
      return call_logical(n, s, out);
    default:
      for (int j = 0; j < s.n; ++j) fault(s.idx[j]);
      return 0;
  }
}

int BatchEvaluator::compare_numbers(Op op, Num a, Num b, Sel s, std::uint16_t* out) const {
  switch (op) {
    case Op::Eq:
    case Op::ExactEq:
      return select2(s, a, b, out, [](double x, double y) { return x == y; });
    case Op::Ne:
      return select2(s, a, b, out, [](double x, double y) { return x != y; });
    case Op::Lt:
      return select2(s, a, b, out, [](double x, double y) { return x < y; });
    case Op::Gt:
      return select2(s, a, b, out, [](double x, double y) { return x > y; });
    case Op::Le:
      return select2(s, a, b, out, [](double x, double y) { return x <= y; });
    default:
      return select2(s, a, b, out, [](double x, double y) { return x >= y; });
  }
}

int BatchEvaluator::compare_texts(Op op, Txt a, Txt b, Sel s, std::uint16_t* out) const {
  // Trailing blanks count here: "AB " and "AB" differ under ExactEq but are equal under Eq.
  if (op == Op::ExactEq) return select_rows(s, out, [&](int r) { return a.at(r) == b.at(r); });
  if (!b.v && (op == Op::Eq || op == Op::Ne)) {
    // Equal with trailing blanks ignored: the constant side trimmed once.
    const std::string_view c = text::rtrim(b.c);
    const bool eq = op == Op::Eq;
    return select_rows(s, out, [&](int r) { return (text::rtrim(a.at(r)) == c) == eq; });
  }
  return select_rows(s, out, [&](int r) { return holds(op, compare_text(a.at(r), b.at(r))); });
}

}  // namespace th::expr
