#pragma once
// The syntax tree of a rule text: what was written, names not yet resolved.
// Nodes live in one array and name their children by index, so that neither
// building nor dropping a tree recurses.
#include <string>
#include <string_view>
#include <vector>

#include "platform/result.h"

namespace th::expr {

/// The operators of the dialect.
enum class Op {
  Add,
  Sub,
  Mul,
  Div,
  Mod,
  Pow,
  Neg,
  Pos,
  Eq,
  ExactEq,
  Ne,
  Lt,
  Gt,
  Le,
  Ge,
  Contains,
  And,
  Or,
  Not,
};

/// How an operator is written in a message.
std::string_view op_name(Op op);

/// What a syntax node is.
enum class SyntaxKind {
  Number,     ///< number
  String,     ///< text
  Logical,    ///< logical
  Name,       ///< a field or a named value: name
  Qualified,  ///< alias.name or alias->name: alias, name
  InAlias,    ///< alias->(expr): alias, children[0]
  Call,       ///< name(children...)
  Unary,      ///< op children[0]
  Binary,     ///< children[0] op children[1]
};

/// One node of a syntax tree.
struct SyntaxNode {
  SyntaxKind kind = SyntaxKind::Number;
  Op op = Op::Add;
  int pos = 0;        ///< where the node is written, counted from 1
  int depth = 1;      ///< height of the subtree
  double number = 0;  ///< Number
  bool logical = false;
  std::string text;   ///< String contents, Name and Call name, Qualified field name
  std::string alias;  ///< Qualified and InAlias
  std::vector<int> children;
};

/// A parsed rule text.
struct SyntaxTree {
  std::vector<SyntaxNode> nodes;
  int root = -1;
  const SyntaxNode& node(int i) const { return nodes[static_cast<std::size_t>(i)]; }
};

/// Deepest nesting of parentheses, calls and prefix operators the parser follows.
inline constexpr int kMaxNesting = 100;
/// Highest tree the parser builds (long chains such as c1+c2+...+cN included).
inline constexpr int kMaxDepth = 500;

/// Parses a rule text; an error names the fault and its position.
Result<SyntaxTree> parse(std::string_view text);

}  // namespace th::expr
