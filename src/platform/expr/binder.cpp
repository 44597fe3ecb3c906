/*
 * Turns a syntax tree into a flat program by walking it bottom up: operands are bound first, their
 * types decide the code and type of the node above, and add() appends that node to the program
 * being built. Names become table, column or value slots on the way, looked up in the scope and in
 * the table selected at that point. A type known to be wrong stops the binding with an exception,
 * which bind_program turns into a failed result; a type only the evaluation can tell is marked Any
 * and gets a checking node where a definite type is needed.
 */
#include "platform/expr/binder.h"

#include <string>
#include <utility>
#include <vector>

#include "platform/expr/lexer.h"
#include "platform/expr/text_ops.h"

namespace th::expr {

// Only the bytes a to z change, so a letter outside ASCII, such as one in UTF-8, passes through
// untouched.
std::string shown_name(std::string_view name) {
  std::string s(name);
  for (char& c : s)
    if (c >= 'a' && c <= 'z') c = static_cast<char>(c - 32);
  return s;
}

namespace {

// Carries a fault from any depth of the recursion straight to bind_program, so that the bind
// methods can return plain node indexes without testing for failure.
struct BindError {
  ErrorData error;
};

// Serves one tree only, since run() moves the program out. Nodes refer to each other by index and
// not by address, because the node vector may move its contents whenever one is added.
class Binder {
 public:
  Binder(const SyntaxTree& tree, const Scope& scope)
      : tree_(tree), scope_(scope), selected_(scope.selected()) {}

  Program run() {
    program_.root = bind(tree_.root);
    return std::move(program_);
  }

 private:
  [[noreturn]] void fail(int pos, const std::string& reason) {
    throw BindError{rule_error(pos, reason)};
  }

  Type type_of(int node) const { return program_.node(node).type; }

  // Kids must be bound before their parent is added: their indexes go into the shared kids list as
  // one block, found by first and count. With 5 entries there already, a node of two kids gets
  // first 5 and count 2; a leaf gets count 0.
  int add(Node n, const std::vector<int>& kids = {}) {
    n.first = static_cast<int>(program_.kids.size());
    n.count = static_cast<int>(kids.size());
    program_.kids.insert(program_.kids.end(), kids.begin(), kids.end());
    program_.nodes.push_back(n);
    return static_cast<int>(program_.nodes.size()) - 1;
  }
  Node make(Code code, Type type, int pos) {
    Node n;
    n.code = code;
    n.type = type;
    n.pos = pos;
    return n;
  }

  // A node of type Any where want is needed gets a check at evaluation;
  // index tells the message whether it is an operand (0) or argument k.
  int expect(int node, Type want, Op op, Fn fn, int index) {
    // A known type comes back unchecked, so callers must have refused a wrong one before this
    // point. The check takes the position of the operand, so it points at the operand and not at
    // the operator or call around it.
    if (type_of(node) != Type::Any) return node;
    Node n = make(Code::Expect, want, program_.node(node).pos);
    n.op = op;
    n.fn = fn;
    n.index = index;
    return add(n, {node});
  }

  [[noreturn]] void mismatch(int pos, Op op, Type a, Type b) {
    fail(pos, "Toán tử '" + std::string(op_name(op)) + "' không dùng được cho " +
                  std::string(type_name(a)) + " và " + std::string(type_name(b)));
  }

  int bind(int syn) {
    const SyntaxNode& s = tree_.node(syn);
    switch (s.kind) {
      case SyntaxKind::Number: {
        Node n = make(Code::Number, Type::Number, s.pos);
        n.number = s.number;
        return add(n);
      }
      case SyntaxKind::Logical: {
        Node n = make(Code::Logical, Type::Logical, s.pos);
        n.number = s.logical ? 1 : 0;
        return add(n);
      }
      case SyntaxKind::String: {
        Node n = make(Code::Text, Type::Text, s.pos);
        // The literal is kept as an offset and length because the pool may move as it grows. 'AB'
        // followed by 'C' gives 0 and 2, then 2 and 1.
        n.index = static_cast<int>(program_.pool.size());
        n.length = static_cast<int>(s.text.size());
        program_.pool += s.text;
        return add(n);
      }
      case SyntaxKind::Name:
        return bind_name(s);
      case SyntaxKind::Qualified:
        return bind_qualified(s);
      case SyntaxKind::InAlias: {
        int slot = find_alias(s);
        // The alias holds for the inner expression only, and nested ones unwind in turn. A throw
        // skips the restoring, which does no harm as the binder is then given up.
        int saved = selected_;
        selected_ = slot;
        int inner = bind(s.children[0]);
        selected_ = saved;
        return inner;
      }
      case SyntaxKind::Call:
        return bind_call(s);
      case SyntaxKind::Unary:
        return bind_unary(s);
      case SyntaxKind::Binary:
        return bind_binary(s);
    }
    fail(s.pos, "Không hiểu công thức");
  }

  // The slot and column are fixed here, so evaluation needs no name lookup. A field type outside
  // the four groups below is refused even if the rest of the formula would bind.
  int field_node(const SyntaxNode& s, int slot, int column) {
    const dbf::Field& f = scope_.table(slot).fields()[static_cast<std::size_t>(column)];
    Code code;
    Type type;
    if (f.numeric())
      code = Code::FieldNumber, type = Type::Number;
    else if (f.type == 'C')
      code = Code::FieldText, type = Type::Text;
    else if (f.type == 'L')
      code = Code::FieldLogical, type = Type::Logical;
    else if (f.type == 'D')
      code = Code::FieldDate, type = Type::Date;
    else
      fail(s.pos, "Trường " + shown_name(f.name) + " có kiểu " + std::string(1, f.type) +
                      ", công thức không đọc được kiểu này");
    Node n = make(code, type, s.pos);
    n.table = slot;
    n.index = column;
    n.length = f.length;
    return add(n);
  }

  int value_node(const SyntaxNode& s, int slot) {
    Type type = scope_.value(slot).type;
    Code code = type == Type::Number ? Code::ValueNumber
                : type == Type::Text ? Code::ValueText
                : type == Type::Date ? Code::ValueDate
                                     : Code::ValueLogical;
    Node n = make(code, type, s.pos);
    n.index = slot;
    return add(n);
  }

  // A field of the selected table comes before a named value of the same
  // name, as in xBase.
  int bind_name(const SyntaxNode& s) {
    // A negative slot means no table is selected; the name can then only be a named value.
    if (selected_ >= 0) {
      int column = scope_.table(selected_).field_index(s.text);
      if (column >= 0) return field_node(s, selected_, column);
    }
    int slot = scope_.value_slot(s.text);
    if (slot >= 0) return value_node(s, slot);
    fail(s.pos, "Không biết trường hoặc biến: " + shown_name(s.text));
  }

  int find_alias(const SyntaxNode& s) {
    int slot = scope_.table_slot(s.alias);
    if (slot < 0) fail(s.pos, "Không có bảng nào mang bí danh: " + shown_name(s.alias));
    return slot;
  }

  int bind_qualified(const SyntaxNode& s) {
    // m.name and m->name name a value unless a table is open as M.
    if (same_name(s.alias, "M") && scope_.table_slot("M") < 0) {
      int slot = scope_.value_slot(s.text);
      if (slot < 0) fail(s.pos, "Không biết biến: " + shown_name(s.text));
      return value_node(s, slot);
    }
    int slot = find_alias(s);
    int column = scope_.table(slot).field_index(s.text);
    if (column < 0)
      fail(s.pos, "Bảng " + shown_name(s.alias) + " không có trường: " + shown_name(s.text));
    return field_node(s, slot, column);
  }

  int bind_unary(const SyntaxNode& s) {
    int operand = bind(s.children[0]);
    Type t = type_of(operand);
    Type want = s.op == Op::Not ? Type::Logical : Type::Number;
    if (t != want && t != Type::Any)
      fail(s.pos, "Toán tử '" + std::string(op_name(s.op)) + "' không dùng được cho " +
                      std::string(type_name(t)));
    operand = expect(operand, want, s.op, Fn::Iif, 0);
    // A plus sign leaves no node of its own, but its operand has passed the type check, so +'A' is
    // still refused.
    if (s.op == Op::Pos) return operand;
    return add(make(s.op == Op::Not ? Code::Not : Code::Neg, want, s.pos), {operand});
  }

  int bind_binary(const SyntaxNode& s) {
    if (s.op == Op::And || s.op == Op::Or) return bind_logic(s);
    int a = bind(s.children[0]);
    int b = bind(s.children[1]);
    Type ta = type_of(a), tb = type_of(b);
    bool arith = s.op == Op::Add || s.op == Op::Sub || s.op == Op::Mul || s.op == Op::Div ||
                 s.op == Op::Mod || s.op == Op::Pow;
    // With neither type known the operation itself is chosen at evaluation. A comparison is
    // logical whatever its sides turn out to be, while arithmetic may give a number or a text and
    // stays Any.
    if (ta == Type::Any && tb == Type::Any) {
      Node n = make(Code::Dynamic, arith ? Type::Any : Type::Logical, s.pos);
      n.op = s.op;
      return add(n, {a, b});
    }
    // One side known: the other must turn out of the same type.
    Type t = ta == Type::Any ? tb : ta;
    if ((ta != Type::Any && tb != Type::Any && ta != tb)) mismatch(s.pos, s.op, ta, tb);
    a = expect(a, t, s.op, Fn::Iif, 0);
    b = expect(b, t, s.op, Fn::Iif, 0);
    Code code;
    Type result = Type::Logical;
    // Both sides now share type t. Numbers take every arithmetic operator, texts only + and -, and
    // dates or logicals none, so a date minus a date ends in mismatch().
    if (arith) {
      result = t;
      if (t == Type::Number)
        code = Code::Arith;
      else if (t == Type::Text && s.op == Op::Add)
        code = Code::Concat;
      else if (t == Type::Text && s.op == Op::Sub)
        code = Code::ConcatMove;
      else
        mismatch(s.pos, s.op, t, t);
    } else if (s.op == Op::Contains) {
      if (t != Type::Text) mismatch(s.pos, s.op, t, t);
      code = Code::Contains;
    } else if (t == Type::Number) {
      code = Code::CompareNumber;
    } else if (t == Type::Text || t == Type::Date) {
      code = Code::CompareText;
    } else {
      // Logical values have no order, so they can only be tested for being equal or different.
      if (s.op != Op::Eq && s.op != Op::ExactEq && s.op != Op::Ne) mismatch(s.pos, s.op, t, t);
      code = Code::CompareLogical;
    }
    Node n = make(code, result, s.pos);
    n.op = s.op;
    return add(n, {a, b});
  }

  // Chains of .AND. (or of .OR.) become one node over all their operands, so
  // that the combined rule expression runs as one loop.
  int bind_logic(const SyntaxNode& s) {
    Code code = s.op == Op::And ? Code::And : Code::Or;
    std::vector<int> operands;
    for (int c : s.children) {
      int k = bind(c);
      Type t = type_of(k);
      if (t != Type::Logical && t != Type::Any)
        fail(s.pos, "Toán tử '" + std::string(op_name(s.op)) + "' cần giá trị logic, ở đây là " +
                        std::string(type_name(t)));
      const Node& kn = program_.node(k);
      // For a .AND. b .AND. c, parsed as (a .AND. b) .AND. c, the inner node's kids a and b are
      // taken over and c is added, giving one node over a, b, c in written order. Those kids
      // already went through expect(). The inner node stays in the program, unused by this one.
      // The reference kn must not be used after expect(), which may move the nodes.
      if (kn.code == code) {
        for (int i = 0; i < kn.count; ++i) operands.push_back(program_.kid(kn, i));
      } else {
        operands.push_back(expect(k, Type::Logical, s.op, Fn::Iif, 0));
      }
    }
    Node n = make(code, Type::Logical, s.pos);
    n.op = s.op;
    return add(n, operands);
  }

  static std::string_view kind_name(char kind) {
    switch (kind) {
      case 'T':
        return "chuỗi";
      case 'N':
        return "số";
      case 'L':
        return "logic";
      case 'S':
        return "chuỗi hoặc số";
      default:
        return "";
    }
  }

  int bind_call(const SyntaxNode& s) {
    const FunctionInfo* f = find_function(s.text);
    if (!f) fail(s.pos, "Không biết hàm: " + shown_name(s.text));
    int argc = static_cast<int>(s.children.size());
    // The count is checked before any argument is bound, so a wrong count is reported ahead of a
    // fault inside an argument. A negative max_args means no upper limit.
    if (argc < f->min_args || (f->max_args >= 0 && argc > f->max_args)) {
      std::string need = f->max_args < 0              ? "ít nhất " + std::to_string(f->min_args)
                         : f->min_args == f->max_args ? std::to_string(f->min_args)
                                                      : "từ " + std::to_string(f->min_args) +
                                                            " đến " + std::to_string(f->max_args);
      fail(s.pos, "Hàm " + std::string(f->name) + " cần " + need + " tham số, ở đây có " +
                      std::to_string(argc));
    }
    std::vector<int> args;
    for (int k = 0; k < argc; ++k) {
      int a = bind(s.children[static_cast<std::size_t>(k)]);
      Type t = type_of(a);
      char kind = f->kind(k);
      bool fits = kind == '*' || t == Type::Any || (kind == 'T' && t == Type::Text) ||
                  (kind == 'N' && t == Type::Number) || (kind == 'L' && t == Type::Logical) ||
                  (kind == 'S' && (t == Type::Text || t == Type::Number));
      if (!fits)
        fail(tree_.node(s.children[static_cast<std::size_t>(k)]).pos,
             "Tham số thứ " + std::to_string(k + 1) + " của hàm " + std::string(f->name) +
                 " phải là " + std::string(kind_name(kind)) + ", ở đây là " +
                 std::string(type_name(t)));
      Type want = kind == 'T'   ? Type::Text
                  : kind == 'N' ? Type::Number
                  : kind == 'L' ? Type::Logical
                                : Type::Any;
      // For the kinds 'S' and '*' no single type can be demanded, so an argument of type Any goes
      // on without a check node. The index counts from 1, as 0 stands for an operand.
      args.push_back(want == Type::Any ? a : expect(a, want, Op::Add, f->fn, k + 1));
    }
    Node n = make(Code::Call, result_type(*f, s, args), s.pos);
    n.fn = f->fn;
    return add(n, args);
  }

  Type result_type(const FunctionInfo& f, const SyntaxNode& s, const std::vector<int>& args) {
    switch (f.result) {
      case 'T':
        return Type::Text;
      case 'N':
        return Type::Number;
      case '1':
        return type_of(args[0]);
      case '?':
        // The second and third arguments decide: two numbers give Number, a text and a number give
        // Any, which leaves the check to whatever uses the result.
        return type_of(args[1]) == type_of(args[2]) ? type_of(args[1]) : Type::Any;
      default:
        break;
    }
    // MAX, MIN, INLIST, BETWEEN compare their arguments: one type for all.
    Type common = Type::Any;
    for (int a : args) {
      Type t = type_of(a);
      // An unknown type neither sets nor breaks the common one: Number, Any, Number gives Number.
      // If all are Any the result is Any too, unless the function is logical.
      if (t == Type::Any) continue;
      if (common != Type::Any && t != common)
        fail(s.pos, "Các tham số của hàm " + std::string(f.name) + " phải cùng kiểu, ở đây có " +
                        std::string(type_name(common)) + " và " + std::string(type_name(t)));
      common = t;
    }
    return f.result == 'L' ? Type::Logical : common;
  }

  const SyntaxTree& tree_;
  const Scope& scope_;
  // Slot of the table where unqualified names are looked up first, negative for none.
  int selected_;
  Program program_;
};

}  // namespace

// Only BindError becomes a failed result; other exceptions, such as running out of memory, pass on
// to the caller. The half-built program is dropped with the binder.
Result<Program> bind_program(const SyntaxTree& tree, const Scope& scope) {
  try {
    return Binder(tree, scope).run();
  } catch (const BindError& e) {
    return Result<Program>::failure(e.error);
  }
}

}  // namespace th::expr
