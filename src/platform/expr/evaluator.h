#pragma once
// Runs a bound program over the records its scope stands on. Typed paths
// (numbers, logicals, texts as views of the field bytes) make no heap
// allocation; texts an operation makes go to the arena.
#include <cmath>
#include <string>
#include <string_view>

#include "platform/expr/arena.h"
#include "platform/expr/program.h"
#include "platform/expr/scope.h"

namespace th::expr {

/// Whether a comparison op holds for the order c (-1, 0 or 1) of its sides.
inline bool holds(Op op, int c) {
  switch (op) {
    case Op::Eq:
    case Op::ExactEq:
      return c == 0;
    case Op::Ne:
      return c != 0;
    case Op::Lt:
      return c < 0;
    case Op::Gt:
      return c > 0;
    case Op::Le:
      return c <= 0;
    case Op::Ge:
      return c >= 0;
    default:
      return false;
  }
}

/// The truth of a logical field's byte.
inline bool true_byte(std::string_view raw) {
  return !raw.empty() && (raw[0] == 'T' || raw[0] == 't' || raw[0] == 'Y' || raw[0] == 'y');
}

/// The remainder of a / b (b not 0) with the divisor's sign, as MOD gives it.
inline double modulo(double a, double b) {
  const double r = std::fmod(a, b);
  return (r != 0 && ((r < 0) != (b < 0))) ? r + b : r;
}

/// A value during evaluation; text views point into a table, the program's
/// literals, the scope's values or the arena.
struct Cell {
  Type type = Type::Logical;
  bool logical = false;
  double number = 0;
  std::string_view text;
};

/// The evaluations of one program. Between two it keeps the arena, so that
/// the next runs without the heap; numbers from fields come from the scope,
/// which reads each once per record for all its expressions.
class Evaluator {
 public:
  Evaluator(const Program& program, const Scope& scope)
      : p_(program), nodes_(program.nodes.data()), kids_(program.kids.data()), scope_(scope) {}

  /// The value of the root; false when a fault stopped it (see error()).
  bool run(Cell& out);
  /// run() for a root the binder typed logical, as most rules are, without
  /// the cell.
  bool run_logical(bool& out);
  /// The first fault met, with its position.
  const std::string& error() const { return error_; }
  /// The scope the program was bound to.
  const Scope& scope() const { return scope_; }

 private:
  void start();
  double num(int i);
  double num_rest(const Node& n);
  bool logic(int i);
  bool logic_rest(const Node& n);
  std::string_view text(int i);
  Cell any(int i);

  double call_number(const Node& n);
  bool call_logical(const Node& n);
  std::string_view call_text(const Node& n);
  Cell call_any(const Node& n);
  std::string_view pad(const Node& n);
  Cell dynamic(const Node& n);
  Cell unreachable(const Node& n);
  double arith(const Node& n, Op op, double a, double b);
  std::string_view join(const Node& n, std::string_view a, std::string_view b, bool move_blanks);

  /// -1, 0 or 1 for two values of one type; a fault for two types.
  int order(const Node& n, const Cell& a, const Cell& b);
  char* alloc(const Node& n, std::size_t len);
  void fail(const Node& n, const std::string& reason);
  int kid(const Node& n, int k) const { return kids_[n.first + k]; }
  /// num() with the leaves most rules are made of handled in line.
  double operand(int i) {
    const Node& n = nodes_[i];
    if (n.code == Code::Number) return n.number;
    if (n.code == Code::FieldNumber) return scope_.number(n.table, n.index);
    return num(i);
  }

  const Program& p_;
  const Node* nodes_;
  const int* kids_;
  const Scope& scope_;
  Arena arena_;
  bool failed_ = false;
  std::string error_;
};

}  // namespace th::expr
