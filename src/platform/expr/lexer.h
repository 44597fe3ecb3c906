#pragma once
// Cuts a rule text into tokens. Positions count bytes from 1, which for
// TCVN3 texts are characters, so that a message can point into the text.
#include <string_view>
#include <vector>

#include "platform/result.h"

namespace th::expr {

/// What a token is.
enum class Tok {
  End,
  Number,
  String,
  Logical,
  Ident,
  LParen,
  RParen,
  Comma,
  Dot,
  Arrow,
  Plus,
  Minus,
  Star,
  Slash,
  Percent,
  Power,
  Eq,
  ExactEq,
  Ne,
  Lt,
  Gt,
  Le,
  Ge,
  Dollar,
  And,
  Or,
  Not,
};

/// One token of a rule text.
struct Token {
  Tok kind = Tok::End;
  int pos = 0;            ///< first byte, counted from 1
  std::string_view text;  ///< as written; for a string its contents without quotes
  double number = 0;      ///< Number
  bool logical = false;   ///< Logical
};

/// The tokens of text, ending with an End token placed after the last byte;
/// an error names the fault and its position.
Result<std::vector<Token>> tokenize(std::string_view text);

/// How a token is shown in a message: 'x' for operators and names, the end
/// of the text in words.
std::string describe(const Token& token);

/// A message with its position appended: "reason (vị trí 5)".
std::string at(int pos, std::string_view reason);
/// A rule error at pos: the text of at(), the kind Rule and the position
/// as data, for a caller that shows where the fault lies.
ErrorData rule_error(int pos, std::string_view reason);

}  // namespace th::expr
