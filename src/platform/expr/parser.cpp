/*
 * Builds the syntax tree of a rule by recursive descent over the tokens of the lexer. parse()
 * tokenizes the text and runs one Parser, whose methods call each other from the loosest operator
 * to the tightest: or, and, not, comparison, sum, product, power, sign, operand. Each parsing step
 * gives the index of its node in the tree, and children are added before their parent. A fault
 * throws ParseError, which parse() turns into the error result.
 */
#include <algorithm>
#include <utility>

#include "platform/expr/lexer.h"
#include "platform/expr/syntax.h"

namespace th::expr {

std::string_view op_name(Op op) {
  switch (op) {
    case Op::Add:
    case Op::Pos:
      return "+";
    case Op::Sub:
    case Op::Neg:
      return "-";
    case Op::Mul:
      return "*";
    case Op::Div:
      return "/";
    case Op::Mod:
      return "%";
    case Op::Pow:
      return "^";
    case Op::Eq:
      return "=";
    case Op::ExactEq:
      return "==";
    case Op::Ne:
      return "<>";
    case Op::Lt:
      return "<";
    case Op::Gt:
      return ">";
    case Op::Le:
      return "<=";
    case Op::Ge:
      return ">=";
    case Op::Contains:
      return "$";
    case Op::And:
      return ".AND.";
    case Op::Or:
      return ".OR.";
    case Op::Not:
      return ".NOT.";
  }
  return "?";
}

namespace {

// Thrown inside the parser only and turned into the error value by parse():
// a fault deep in the descent then needs no check at every level.
struct ParseError {
  ErrorData error;
};

class Parser {
 public:
  explicit Parser(std::vector<Token> tokens) : tokens_(std::move(tokens)) {}

  SyntaxTree run() {
    // An empty rule has no place to point at, hence no position. Past this check at least one
    // token stands before End, which parse_primary relies on.
    if (peek().kind == Tok::End)
      throw ParseError{{ErrorKind::Rule, "Công thức rỗng", std::nullopt}};
    tree_.root = parse_or();
    const Token& t = peek();
    // parse_or stops at the first token that cannot continue the expression: in "1 2" that is the
    // 2, reported as lacking an operator before it.
    if (t.kind == Tok::RParen) fail(t, "Thừa dấu ')'");
    if (t.kind != Tok::End) fail(t, "Thiếu toán tử trước " + describe(t));
    return std::move(tree_);
  }

 private:
  // Counts one level of nesting for the lifetime of a descent step.
  struct Nest {
    Parser& p;
    Nest(Parser& parser, const Token& t) : p(parser) {
      // Bounds the recursion of the parser itself. Levels are given back on leaving, so (1)+(2)
      // needs one level and ((1)) two.
      if (++p.nesting_ > kMaxNesting)
        p.fail(t, "Công thức lồng nhau quá sâu (quá " + std::to_string(kMaxNesting) + " mức)");
    }
    ~Nest() { --p.nesting_; }
  };

  const Token& peek() const { return tokens_[pos_]; }
  // Stays on the End token once there, so peek() is always in range.
  const Token& take() { return tokens_[pos_ == tokens_.size() - 1 ? pos_ : pos_++]; }
  [[noreturn]] void fail(const Token& t, const std::string& reason) {
    throw ParseError{rule_error(t.pos, reason)};
  }

  // Appends a node whose children are already in the tree. Its depth is one more than that of the
  // deepest child: a leaf is 1, a+b is 2, a+b+c is 3.
  int add(SyntaxNode node) {
    int depth = 0;
    for (int c : node.children) depth = std::max(depth, tree_.node(c).depth);
    node.depth = depth + 1;
    // A long chain adds depth without nesting the parser, as left_chain loops, so Nest would not
    // stop it.
    if (node.depth > kMaxDepth)
      throw ParseError{rule_error(node.pos, "Công thức quá dài: hơn " + std::to_string(kMaxDepth) +
                                                " phép toán lồng vào nhau")};
    tree_.nodes.push_back(std::move(node));
    return static_cast<int>(tree_.nodes.size()) - 1;
  }
  int unary(Op op, int pos, int operand) {
    SyntaxNode n;
    n.kind = SyntaxKind::Unary;
    n.op = op;
    n.pos = pos;
    n.children = {operand};
    return add(std::move(n));
  }
  int binary(Op op, int pos, int left, int right) {
    SyntaxNode n;
    n.kind = SyntaxKind::Binary;
    n.op = op;
    n.pos = pos;
    n.children = {left, right};
    return add(std::move(n));
  }

  // One level of left-associative binary operators.
  template <class Next, class Match>
  int left_chain(Next next, Match match) {
    // For 1-2-3, left is first 1, then the node 1-2, then (1-2)-3; each result becomes the left
    // operand of the next.
    int left = (this->*next)();
    Op op;
    // match may write op even when it gives false; op is read only after true.
    while (match(peek().kind, op)) {
      const Token& t = take();
      int right = (this->*next)();
      left = binary(op, t.pos, left, right);
    }
    return left;
  }

  int parse_or() {
    return left_chain(&Parser::parse_and, [](Tok k, Op& op) {
      op = Op::Or;
      return k == Tok::Or;
    });
  }
  int parse_and() {
    return left_chain(&Parser::parse_not, [](Tok k, Op& op) {
      op = Op::And;
      return k == Tok::And;
    });
  }
  int parse_not() {
    if (peek().kind != Tok::Not) return parse_relation();
    Nest nest(*this, peek());
    const Token& t = take();
    // Recurses into itself, so NOT may be repeated, and what follows is a whole comparison: .NOT.
    // a = b is .NOT. (a = b).
    return unary(Op::Not, t.pos, parse_not());
  }
  int parse_relation() {
    return left_chain(&Parser::parse_sum, [](Tok k, Op& op) {
      switch (k) {
        case Tok::Eq:
          op = Op::Eq;
          return true;
        case Tok::ExactEq:
          op = Op::ExactEq;
          return true;
        case Tok::Ne:
          op = Op::Ne;
          return true;
        case Tok::Lt:
          op = Op::Lt;
          return true;
        case Tok::Gt:
          op = Op::Gt;
          return true;
        case Tok::Le:
          op = Op::Le;
          return true;
        case Tok::Ge:
          op = Op::Ge;
          return true;
        case Tok::Dollar:
          op = Op::Contains;
          return true;
        default:
          return false;
      }
    });
  }
  int parse_sum() {
    return left_chain(&Parser::parse_product, [](Tok k, Op& op) {
      op = k == Tok::Plus ? Op::Add : Op::Sub;
      return k == Tok::Plus || k == Tok::Minus;
    });
  }
  int parse_product() {
    return left_chain(&Parser::parse_power, [](Tok k, Op& op) {
      op = k == Tok::Star ? Op::Mul : k == Tok::Slash ? Op::Div : Op::Mod;
      return k == Tok::Star || k == Tok::Slash || k == Tok::Percent;
    });
  }
  int parse_power() {
    // Left-associative too: 2^3^2 is (2^3)^2 = 64. The operands come from parse_prefix, so 2^-1
    // needs no parentheses.
    return left_chain(&Parser::parse_prefix, [](Tok k, Op& op) {
      op = Op::Pow;
      return k == Tok::Power;
    });
  }
  // Unary signs bind tighter than every binary operator (-2^2 is 4), as in
  // the xBase compilers; a NOT met here takes a whole comparison.
  int parse_prefix() {
    Tok k = peek().kind;
    if (k == Tok::Not) return parse_not();
    if (k != Tok::Minus && k != Tok::Plus) return parse_primary();
    Nest nest(*this, peek());
    const Token& t = take();
    return unary(k == Tok::Minus ? Op::Neg : Op::Pos, t.pos, parse_prefix());
  }

  int parse_primary() {
    const Token& t = take();
    SyntaxNode n;
    n.pos = t.pos;
    switch (t.kind) {
      case Tok::Number:
        n.kind = SyntaxKind::Number;
        n.number = t.number;
        return add(std::move(n));
      case Tok::String:
        n.kind = SyntaxKind::String;
        n.text = t.text;
        return add(std::move(n));
      case Tok::Logical:
        n.kind = SyntaxKind::Logical;
        n.logical = t.logical;
        return add(std::move(n));
      case Tok::LParen: {
        // Parentheses leave no node of their own; the inner node is returned as it is.
        Nest nest(*this, t);
        ++open_;
        int inner = parse_or();
        expect_close(t);
        --open_;
        return inner;
      }
      case Tok::Ident:
        return parse_name(t);
      default:
        break;
    }
    if (t.kind == Tok::End) {
      // take() did not move at End, so pos_ is still its index and the token before it is the last
      // one written.
      const Token& before = tokens_[pos_ - 1];
      fail(t, "Công thức kết thúc sau " + describe(before) + ", còn thiếu toán hạng");
    }
    // With nothing open the ')' is surplus, as in 1+); inside parentheses, as in (1+), it is the
    // operand that is missing.
    if (t.kind == Tok::RParen && open_ == 0) fail(t, "Thừa dấu ')'");
    fail(t, "Thiếu toán hạng trước " + describe(t));
  }

  // A text that ends early is reported at the '(' left open, a wrong token at the token itself.
  void expect_close(const Token& open) {
    const Token& t = peek();
    if (t.kind == Tok::RParen) {
      take();
      return;
    }
    if (t.kind == Tok::End) fail(open, "Dấu '(' chưa có dấu ')' đóng lại");
    fail(t, "Thiếu dấu ')' trước " + describe(t));
  }

  // Reads what may follow a name: name(arguments), alias->(expression), alias.field or
  // alias->field, or nothing. Whether the names exist and the argument count fits is not checked
  // here.
  int parse_name(const Token& name) {
    SyntaxNode n;
    n.pos = name.pos;
    const Token& next = peek();
    if (next.kind == Tok::LParen) {
      Nest nest(*this, next);
      const Token& open = take();
      ++open_;
      n.kind = SyntaxKind::Call;
      n.text = name.text;
      if (peek().kind != Tok::RParen) {
        n.children.push_back(parse_or());
        while (peek().kind == Tok::Comma) {
          take();
          n.children.push_back(parse_or());
        }
      }
      const Token& t = peek();
      // Caught before expect_close so that the message can offer a comma as well; the end of the
      // text is left to expect_close, which points at the '('.
      if (t.kind != Tok::RParen && t.kind != Tok::End)
        fail(t, "Thiếu dấu ',' hoặc ')' trước " + describe(t));
      expect_close(open);
      --open_;
      return add(std::move(n));
    }
    if (next.kind != Tok::Dot && next.kind != Tok::Arrow) {
      n.kind = SyntaxKind::Name;
      n.text = name.text;
      return add(std::move(n));
    }
    const Token& sep = take();
    n.alias = name.text;
    const Token& field = peek();
    if (sep.kind == Tok::Arrow && field.kind == Tok::LParen) {
      Nest nest(*this, field);
      const Token& open = take();
      ++open_;
      n.kind = SyntaxKind::InAlias;
      n.children = {parse_or()};
      expect_close(open);
      --open_;
      return add(std::move(n));
    }
    if (field.kind != Tok::Ident)
      fail(field, "Sau " + std::string(name.text) + std::string(sep.text) +
                      " phải là tên trường, ở đây là " + describe(field));
    take();
    n.kind = SyntaxKind::Qualified;
    n.text = field.text;
    return add(std::move(n));
  }

  std::vector<Token> tokens_;
  std::size_t pos_ = 0;
  int nesting_ = 0;
  int open_ = 0;  // parentheses of calls and aliases still open
  SyntaxTree tree_;
};

}  // namespace

Result<SyntaxTree> parse(std::string_view text) {
  auto tokens = tokenize(text);
  if (!tokens) return Result<SyntaxTree>::failure(tokens.error_data());
  try {
    // Only ParseError is caught below; other exceptions, such as a failed allocation, go on to the
    // caller.
    return Parser(std::move(tokens.value())).run();
  } catch (const ParseError& e) {
    return Result<SyntaxTree>::failure(e.error);
  }
}

}  // namespace th::expr
