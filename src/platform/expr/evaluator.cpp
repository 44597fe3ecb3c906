/*
 * Walks the bound tree recursively from its root and computes one value per run. A node goes by
 * its static type to num(), logic() or text(), which return plain values, while any() wraps these
 * in a Cell and settles nodes whose type shows up only at run time. A fault does not unwind the
 * walk: fail() records the first one, the walk goes on with neutral values, and run() or
 * run_logical() reports it at the end. Text made in the arena lasts until the next start().
 */
#include "platform/expr/evaluator.h"

#include <cmath>
#include <cstring>

#include "platform/expr/lexer.h"
#include "platform/expr/text_ops.h"
#include "platform/text/xbase_text.h"

namespace th::expr {

namespace {

std::string op_text(Op op) {
  return "'" + std::string(op_name(op)) + "'";
}

}  // namespace

// Text views of an earlier result that point into the arena must not be read after this, since its
// space is handed out again.
void Evaluator::start() {
  arena_.reset();
  failed_ = false;
  error_.clear();
}

// Writes out even when it returns false; the cell then holds whatever the walk ended with, so look
// at the return value first.
bool Evaluator::run(Cell& out) {
  start();
  out = any(p_.root);
  return !failed_;
}

bool Evaluator::run_logical(bool& out) {
  start();
  out = logic(p_.root);
  return !failed_;
}

// Later faults are dropped, because they may merely follow from the neutral value that the first
// one left behind.
void Evaluator::fail(const Node& n, const std::string& reason) {
  if (failed_) return;
  failed_ = true;
  error_ = at(n.pos, reason);
}

// Null means that the fault is already recorded, so a caller just returns an empty text. The
// length is tested first, which gives an overlong result its own message.
char* Evaluator::alloc(const Node& n, std::size_t len) {
  if (len > Arena::kMaxText) {
    fail(n, "Chuỗi kết quả dài quá " + std::to_string(Arena::kMaxText) + " ký tự");
    return nullptr;
  }
  char* p = arena_.alloc(len);
  if (!p) fail(n, "Công thức cần quá nhiều bộ nhớ");
  return p;
}

// An operand or argument that the binder could not type turned out wrong.
static std::string expect_message(const Node& n, Type got) {
  std::string want(type_name(n.type));
  // An index of 0 marks an operand of the operator n.op; otherwise it is the argument's position,
  // counted from 1, in the function n.fn.
  if (n.index == 0)
    return "Toán tử " + op_text(n.op) + " cần giá trị " + want + ", ở đây là " +
           std::string(type_name(got));
  return "Tham số thứ " + std::to_string(n.index) + " của hàm " +
         std::string(function_info(n.fn).name) + " phải là " + want + ", ở đây là " +
         std::string(type_name(got));
}

// num() and logic() keep the cases rules are made of and leave the others to
// a second function: a small function is a cheap call in a deep tree.
double Evaluator::num(int i) {
  const Node& n = nodes_[i];
  switch (n.code) {
    case Code::Number:
      return n.number;
    case Code::FieldNumber:
      return scope_.number(n.table, n.index);
    case Code::Arith: {
      // Separate statements evaluate the left side first, so its fault is the one reported; within
      // one expression C++ would leave the order open.
      double a = operand(kid(n, 0));
      double b = operand(kid(n, 1));
      switch (n.op) {
        case Op::Add:
          return a + b;
        case Op::Sub:
          return a - b;
        case Op::Mul:
          return a * b;
        default:
          return arith(n, n.op, a, b);
      }
    }
    default:
      return num_rest(n);
  }
}

double Evaluator::num_rest(const Node& n) {
  switch (n.code) {
    case Code::ValueNumber:
      return scope_.value(n.index).number;
    case Code::Neg:
      return -num(kid(n, 0));
    case Code::Call:
      return call_number(n);
    case Code::Expect: {
      Cell c = any(kid(n, 0));
      if (c.type != Type::Number) fail(n, expect_message(n, c.type));
      return c.number;
    }
    default:
      return unreachable(n).number;
  }
}

bool Evaluator::logic(int i) {
  const Node& n = nodes_[i];
  switch (n.code) {
    case Code::Logical:
      return n.number != 0;
    case Code::Not:
      return !logic(kid(n, 0));
    case Code::And:
      // Stops at the first false side and leaves the rest unevaluated. With b at 0, b <> 0 AND a /
      // b > 1 is false without a fault for the division. Or stops likewise at the first true side.
      for (int k = 0; k < n.count; ++k)
        if (!logic(kid(n, k))) return false;
      return true;
    case Code::Or:
      for (int k = 0; k < n.count; ++k)
        if (logic(kid(n, k))) return true;
      return false;
    case Code::CompareNumber: {
      double a = operand(kid(n, 0));
      double b = operand(kid(n, 1));
      switch (n.op) {
        case Op::Eq:
        case Op::ExactEq:
          return a == b;
        case Op::Ne:
          return a != b;
        case Op::Lt:
          return a < b;
        case Op::Gt:
          return a > b;
        case Op::Le:
          return a <= b;
        default:
          return a >= b;
      }
    }
    default:
      return logic_rest(n);
  }
}

bool Evaluator::logic_rest(const Node& n) {
  switch (n.code) {
    case Code::FieldLogical: {
      std::uint32_t r = scope_.recno(n.table);
      // A record number of 0 means there is no record to read, and the field counts as false.
      return r && true_byte(scope_.table(n.table).raw(r, n.index));
    }
    case Code::ValueLogical:
      return scope_.value(n.index).logical;
    case Code::CompareText: {
      std::string_view a = text(kid(n, 0));
      std::string_view b = text(kid(n, 1));
      if (n.op == Op::ExactEq) return a == b;
      return holds(n.op, compare_text(a, b));
    }
    case Code::CompareLogical: {
      bool a = logic(kid(n, 0));
      bool b = logic(kid(n, 1));
      return n.op == Op::Ne ? a != b : a == b;
    }
    case Code::Contains: {
      std::string_view a = text(kid(n, 0));
      std::string_view b = text(kid(n, 1));
      // An empty left side is contained in nothing; find() alone would report it at position 0.
      return !a.empty() && b.find(a) != std::string_view::npos;
    }
    case Code::Dynamic: {
      Cell a = any(kid(n, 0));
      Cell b = any(kid(n, 1));
      // Contains needs text on both sides, and so does ExactEq once its left side is text, as
      // neither goes through order(). ExactEq on other types falls through to the end.
      if (n.op == Op::Contains || (n.op == Op::ExactEq && a.type == Type::Text)) {
        if (a.type != Type::Text || b.type != Type::Text) {
          fail(n, "Toán tử " + op_text(n.op) + " không dùng được cho " +
                      std::string(type_name(a.type)) + " và " + std::string(type_name(b.type)));
          return false;
        }
        if (n.op == Op::ExactEq) return a.text == b.text;
        return !a.text.empty() && b.text.find(a.text) != std::string_view::npos;
      }
      if (a.type == Type::Logical && n.op != Op::Eq && n.op != Op::ExactEq && n.op != Op::Ne) {
        fail(n, "Toán tử " + op_text(n.op) + " không dùng được cho logic và logic");
        return false;
      }
      // For two different types order() records the fault and returns 0. holds() may then give
      // true, but the run reports failure anyway.
      return holds(n.op, order(n, a, b));
    }
    case Code::Call:
      return call_logical(n);
    case Code::Expect: {
      Cell c = any(kid(n, 0));
      if (c.type != Type::Logical) fail(n, expect_message(n, c.type));
      return c.logical;
    }
    default:
      return unreachable(n).logical;
  }
}

std::string_view Evaluator::text(int i) {
  const Node& n = nodes_[i];
  switch (n.code) {
    case Code::Text:
      return p_.literal(n);
    case Code::FieldText:
    case Code::FieldDate: {
      std::uint32_t r = scope_.recno(n.table);
      return r ? scope_.table(n.table).raw(r, n.index)
               : scope_.blanks(static_cast<std::size_t>(n.length));
    }
    case Code::ValueText:
    case Code::ValueDate:
      return scope_.value(n.index).text;
    case Code::Concat:
    case Code::ConcatMove: {
      std::string_view a = text(kid(n, 0));
      // The left view must stay valid while the right side is evaluated, which may take arena
      // space itself. It does, because the arena is reset in start() and not between nodes.
      return join(n, a, text(kid(n, 1)), n.code == Code::ConcatMove);
    }
    case Code::Call:
      return call_text(n);
    case Code::Expect: {
      Cell c = any(kid(n, 0));
      if (c.type != n.type) fail(n, expect_message(n, c.type));
      return c.text;
    }
    default:
      return unreachable(n).text;
  }
}

// Picks the evaluation by the node's static type and labels the cell with it. For Type::Any the
// label comes from the values met, by way of dynamic() or call_any().
Cell Evaluator::any(int i) {
  const Node& n = nodes_[i];
  Cell c;
  c.type = n.type;
  switch (n.type) {
    case Type::Number:
      c.number = num(i);
      return c;
    case Type::Logical:
      c.logical = logic(i);
      return c;
    case Type::Text:
    case Type::Date:
      c.text = text(i);
      return c;
    case Type::Any:
      break;
  }
  if (n.code == Code::Dynamic) return dynamic(n);
  if (n.code == Code::Call) return call_any(n);
  return unreachable(n);
}

Cell Evaluator::unreachable(const Node& n) {
  // The binder gives every node a code its type can run; a fault here is
  // ours, and it ends the evaluation rather than the program.
  fail(n, "Lỗi của chương trình khi tính công thức");
  return {};
}

double Evaluator::arith(const Node& n, Op op, double a, double b) {
  switch (op) {
    case Op::Add:
      return a + b;
    case Op::Sub:
      return a - b;
    case Op::Mul:
      return a * b;
    case Op::Pow:
      return std::pow(a, b);
    default:
      break;
  }
  if (b == 0) {
    fail(n, "Chia cho 0");
    return 0;
  }
  // The remainder takes the divisor's sign: for -7 and 3, fmod() gives -1 and modulo() adds 3,
  // which makes 2.
  return op == Op::Div ? a / b : modulo(a, b);
}

std::string_view Evaluator::join(const Node& n, std::string_view a, std::string_view b,
                                 bool move_blanks) {
  // The length is the sum of both sides, whether blanks move or not. With move_blanks, "AB  " and
  // "C" give "ABC  ": the head "AB", then "C", then the 2 blanks cut from the left side.
  char* out = alloc(n, a.size() + b.size());
  if (!out) return {};
  // "-" carries the left side's trailing blanks behind the right side.
  std::string_view head = move_blanks ? text::rtrim(a) : a;
  put(out, head);
  put(out + head.size(), b);
  std::memset(out + head.size() + b.size(), ' ', a.size() - head.size());
  return {out, a.size() + b.size()};
}

// Two numbers take the arithmetic operators, two texts take just + and -, and other pairs, dates
// included, are a fault. The result has the left side's type.
Cell Evaluator::dynamic(const Node& n) {
  Cell a = any(kid(n, 0));
  Cell b = any(kid(n, 1));
  Cell out;
  out.type = a.type;
  if (a.type == Type::Number && b.type == Type::Number) {
    out.number = arith(n, n.op, a.number, b.number);
    return out;
  }
  if (a.type == Type::Text && b.type == Type::Text && (n.op == Op::Add || n.op == Op::Sub)) {
    out.text = join(n, a.text, b.text, n.op == Op::Sub);
    return out;
  }
  fail(n, "Toán tử " + op_text(n.op) + " không dùng được cho " + std::string(type_name(a.type)) +
              " và " + std::string(type_name(b.type)));
  return out;
}

// The 0 returned after a type mismatch looks like equality, so a loop that calls this has to check
// failed_ as well.
int Evaluator::order(const Node& n, const Cell& a, const Cell& b) {
  if (a.type != b.type) {
    std::string ta(type_name(a.type)), tb(type_name(b.type));
    if (n.code == Code::Call)
      fail(n, "Hàm " + std::string(function_info(n.fn).name) + " không so sánh được " + ta +
                  " với " + tb);
    else
      fail(n, "Toán tử " + op_text(n.op) + " không dùng được cho " + ta + " và " + tb);
    return 0;
  }
  switch (a.type) {
    case Type::Number:
      return a.number < b.number ? -1 : a.number > b.number ? 1 : 0;
    case Type::Logical:
      return static_cast<int>(a.logical) - static_cast<int>(b.logical);
    default:
      return compare_text(a.text, b.text);
  }
}

}  // namespace th::expr
