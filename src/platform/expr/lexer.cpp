/*
 * Splits a rule text, left to right in one pass, into tokens for the parser. Each turn of the loop
 * in tokenize skips a blank or reads a number, dotted word, name, string or operator, and the
 * first fault ends the whole scan with an error. The tokens hold views into the text, so the text
 * must outlive them. The message helpers add byte positions counted from 1 and serve the parser as
 * well.
 */
#include "platform/expr/lexer.h"

#include "platform/expr/text_ops.h"

#include <charconv>
#include <cstdio>
#include <string>

namespace th::expr {

namespace {

// Only ASCII counts, so a byte of 0x80 or more cannot be part of a name; outside a string it ends
// as a strange character.
bool is_letter(char c) {
  return (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || c == '_';
}
bool is_digit(char c) {
  return c >= '0' && c <= '9';
}
struct DottedWord {
  std::string_view word;
  Tok kind;
  bool logical;
};
// Each word ends with its own dot, so none is the start of another (.N. against .NOT.) and the
// order of the entries does not matter.
constexpr DottedWord kDotted[] = {
    {".AND.", Tok::And, false},   {".OR.", Tok::Or, false},    {".NOT.", Tok::Not, false},
    {".T.", Tok::Logical, true},  {".Y.", Tok::Logical, true}, {".F.", Tok::Logical, false},
    {".N.", Tok::Logical, false},
};

// The dotted word (.AND., .T., ...) that starts at text[i], if any.
const DottedWord* dotted_at(std::string_view text, std::size_t i) {
  for (const auto& d : kDotted)
    if (i + d.word.size() <= text.size() && same_name(text.substr(i, d.word.size()), d.word))
      return &d;
  return nullptr;
}

// The character at a position as a user would name it; bytes outside ASCII
// are given by their code, as a message is not in the table's encoding.
std::string shown_char(char c) {
  // A plain char may be negative; taken as unsigned, the byte 0xB5 is shown as 181.
  auto u = static_cast<unsigned char>(c);
  if (u >= 0x21 && u < 0x7F) return std::string("'") + c + "'";
  char buf[32];
  std::snprintf(buf, sizeof buf, "mã %u", u);
  return buf;
}

}  // namespace

std::string at(int pos, std::string_view reason) {
  return std::string(reason) + " (vị trí " + std::to_string(pos) + ")";
}

ErrorData rule_error(int pos, std::string_view reason) {
  return {ErrorKind::Rule, at(pos, reason), static_cast<std::size_t>(pos)};
}

std::string describe(const Token& token) {
  switch (token.kind) {
    case Tok::End:
      return "cuối công thức";
    case Tok::String:
      return "chuỗi";
    default:
      return "'" + std::string(token.text) + "'";
  }
}

Result<std::vector<Token>> tokenize(std::string_view text) {
  std::vector<Token> out;
  std::size_t i = 0;
  // The pointer returned is good only until the next push_back; callers set number or logical
  // through it at once.
  auto push = [&](Tok kind, std::size_t start, std::size_t len) {
    Token t;
    t.kind = kind;
    t.pos = static_cast<int>(start) + 1;
    t.text = text.substr(start, len);
    out.push_back(t);
    return &out.back();
  };
  while (i < text.size()) {
    char c = text[i];
    std::size_t start = i;
    if (c == ' ' || c == '\t' || c == '\r' || c == '\n') {
      ++i;
      continue;
    }
    // A dot opens a number only before a digit: .5 takes no digits in the first loop, then the dot
    // and the 5.
    if (is_digit(c) ||
        (c == '.' && i + 1 < text.size() && is_digit(text[i + 1]) && !dotted_at(text, i))) {
      while (i < text.size() && is_digit(text[i])) ++i;
      // "1." is a number, but in "1.AND." the dot opens the operator.
      if (i < text.size() && text[i] == '.' && !dotted_at(text, i)) {
        ++i;
        while (i < text.size() && is_digit(text[i])) ++i;
      }
      // The slice holds digits and at most one dot, never an exponent: 1E5 is cut into the number
      // 1 and the name E5.
      double value = 0;
      if (std::from_chars(text.data() + start, text.data() + i, value).ec != std::errc())
        return Result<std::vector<Token>>::failure(
            rule_error(static_cast<int>(start) + 1,
                       "Số quá lớn: " + std::string(text.substr(start, i - start))));
      push(Tok::Number, start, i - start)->number = value;
      continue;
    }
    if (c == '.') {
      if (const DottedWord* d = dotted_at(text, i)) {
        push(d->kind, start, d->word.size())->logical = d->logical;
        i += d->word.size();
      } else {
        push(Tok::Dot, start, 1);
        ++i;
      }
      continue;
    }
    if (is_letter(c)) {
      while (i < text.size() && (is_letter(text[i]) || is_digit(text[i]))) ++i;
      std::string_view word = text.substr(start, i - start);
      // The whole word is read before it is compared, so ANDY stays a name while a bare AND is an
      // operator.
      Tok kind = same_name(word, "AND")   ? Tok::And
                 : same_name(word, "OR")  ? Tok::Or
                 : same_name(word, "NOT") ? Tok::Not
                                          : Tok::Ident;
      push(kind, start, i - start);
      continue;
    }
    if (c == '\'' || c == '"' || c == '[') {
      char close = c == '[' ? ']' : c;
      // There are no escapes: the string runs to the first closing mark, so a text holding ' has
      // to be written in " or [ ].
      std::size_t end = text.find(close, i + 1);
      if (end == std::string_view::npos)
        return Result<std::vector<Token>>::failure(rule_error(
            static_cast<int>(start) + 1, "Chuỗi mở bằng " + std::string(1, c) +
                                             " chưa được đóng bằng " + std::string(1, close)));
      Token t;
      t.kind = Tok::String;
      t.pos = static_cast<int>(start) + 1;
      // For 'ab' at start 0 the closing quote is at 3, so the contents begin at 1 and have length
      // 3 - 0 - 1 = 2; '' gives an empty text.
      t.text = text.substr(start + 1, end - start - 1);
      out.push_back(t);
      i = end + 1;
      continue;
    }
    // Looks one byte ahead, never past the end; the longer operator is tried first, so -> is not
    // read as a minus and a greater-than.
    auto two = [&](char next) { return i + 1 < text.size() && text[i + 1] == next; };
    Tok kind;
    std::size_t len = 1;
    switch (c) {
      case '(':
        kind = Tok::LParen;
        break;
      case ')':
        kind = Tok::RParen;
        break;
      case ',':
        kind = Tok::Comma;
        break;
      case '+':
        kind = Tok::Plus;
        break;
      case '-':
        if (two('>'))
          kind = Tok::Arrow, len = 2;
        else
          kind = Tok::Minus;
        break;
      case '*':
        if (two('*'))
          kind = Tok::Power, len = 2;
        else
          kind = Tok::Star;
        break;
      case '^':
        kind = Tok::Power;
        break;
      case '/':
        kind = Tok::Slash;
        break;
      case '%':
        kind = Tok::Percent;
        break;
      case '$':
        kind = Tok::Dollar;
        break;
      case '#':
        kind = Tok::Ne;
        break;
      case '=':
        if (two('='))
          kind = Tok::ExactEq, len = 2;
        else
          kind = Tok::Eq;
        break;
      case '<':
        if (two('>'))
          kind = Tok::Ne, len = 2;
        else if (two('='))
          kind = Tok::Le, len = 2;
        else
          kind = Tok::Lt;
        break;
      case '>':
        if (two('='))
          kind = Tok::Ge, len = 2;
        else
          kind = Tok::Gt;
        break;
      case '!':
        if (two('='))
          kind = Tok::Ne, len = 2;
        else
          kind = Tok::Not;
        break;
      case '&':
        return Result<std::vector<Token>>::failure(
            rule_error(static_cast<int>(start) + 1, "Không được dùng macro '&' trong công thức"));
      default:
        return Result<std::vector<Token>>::failure(
            rule_error(static_cast<int>(start) + 1, "Ký tự lạ " + shown_char(c)));
    }
    push(kind, start, len);
    i += len;
  }
  // The parser stops on this token and never steps past it, so it is needed even for an empty
  // text, where it stands at 1.
  Token end;
  end.kind = Tok::End;
  end.pos = static_cast<int>(text.size()) + 1;
  out.push_back(end);
  return out;
}

}  // namespace th::expr
