#pragma once
// The bound form of an expression: names resolved to table slots, column
// indices and value slots, every node typed, ready to run. Internal to the
// expression module.
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "platform/expr/functions.h"
#include "platform/expr/syntax.h"
#include "platform/expr/value.h"

namespace th::expr {

/// What a bound node does. Typed variants are chosen by the binder so that
/// evaluation never looks at a type except where the binder could not know it.
enum class Code : std::uint8_t {
  Number,
  Text,
  Logical,  // literals
  FieldNumber,
  FieldText,
  FieldLogical,
  FieldDate,  // table, field
  ValueNumber,
  ValueText,
  ValueLogical,
  ValueDate,  // slot
  Expect,     // kid 0 of type Any, checked against the node's type
  Neg,
  Arith,       // op on two numbers
  Concat,      // + on two texts
  ConcatMove,  // - on two texts
  CompareNumber,
  CompareText,
  CompareLogical,
  CompareDate,
  Contains,
  Dynamic,  // op on two values of type Any
  And,
  Or,
  Not,   // And, Or over all kids
  Call,  // fn over kids
};

/// One bound node.
struct Node {
  Code code = Code::Number;
  Type type = Type::Logical;
  Op op = Op::Add;
  Fn fn = Fn::Iif;
  int pos = 0;    ///< in the text, for messages
  int first = 0;  ///< kids are program.kids[first .. first+count)
  int count = 0;
  int table = -1;     ///< Field*: table slot
  int index = -1;     ///< Field*: column; Value*: slot; Text: offset in the pool; Expect: argument
                      ///< number (0: operand)
  int length = 0;     ///< Text: length; Field*: width
  double number = 0;  ///< Number; Logical (0 or 1)
};

/// A bound expression.
struct Program {
  std::vector<Node> nodes;
  std::vector<int> kids;
  std::string pool;  ///< literal texts
  int root = -1;
  const Node& node(int i) const { return nodes[static_cast<std::size_t>(i)]; }
  int kid(const Node& n, int k) const { return kids[static_cast<std::size_t>(n.first + k)]; }
  std::string_view literal(const Node& n) const {
    return std::string_view(pool).substr(static_cast<std::size_t>(n.index),
                                         static_cast<std::size_t>(n.length));
  }
};

}  // namespace th::expr
