// The functions of the dialect, as the evaluator runs them.
#include <cmath>
#include <cstring>

#include "platform/expr/evaluator.h"
#include "platform/expr/text_ops.h"
#include "platform/text/xbase_text.h"

namespace th::expr {

namespace {
// One more than the longest text allowed: a count clamped to it stays small enough to handle and
// still makes alloc() report the text as too long.
constexpr long kTooLong = static_cast<long>(Arena::kMaxText) + 1;
}

double Evaluator::call_number(const Node& n) {
  switch (n.fn) {
    case Fn::Len:
      return static_cast<double>(text(kid(n, 0)).size());
    case Fn::At: {
      std::string_view needle = text(kid(n, 0));
      std::string_view hay = text(kid(n, 1));
      long k = n.count > 2 ? clamp_count(num(kid(n, 2)), 0, 1L << 30) : 1;
      return static_cast<double>(find_occurrence(needle, hay, k));
    }
    case Fn::Occurs: {
      std::string_view needle = text(kid(n, 0));
      return static_cast<double>(count_occurrences(needle, text(kid(n, 1))));
    }
    case Fn::Val:
      return leading_number(text(kid(n, 0)));
    case Fn::Int:
      return std::trunc(num(kid(n, 0)));
    case Fn::Abs:
      return std::fabs(num(kid(n, 0)));
    case Fn::Round: {
      double v = num(kid(n, 0));
      return round_half_away(v, static_cast<int>(clamp_count(num(kid(n, 1)), -20, 20)));
    }
    case Fn::Mod: {
      double a = num(kid(n, 0));
      return arith(n, Op::Mod, a, num(kid(n, 1)));
    }
    case Fn::Asc: {
      std::string_view t = text(kid(n, 0));
      // Goes through unsigned char, so that a byte above 127 gives 128 to 255 and not a negative
      // number.
      return t.empty() ? 0 : static_cast<unsigned char>(t[0]);
    }
    case Fn::Iif:
      // Only the chosen branch is evaluated, so IIF(b = 0, 0, a / b) does not fail on a zero
      // divisor.
      return logic(kid(n, 0)) ? num(kid(n, 1)) : num(kid(n, 2));
    case Fn::Nvl:
      return num(kid(n, 0));
    case Fn::Max:
    case Fn::Min: {
      double best = num(kid(n, 0));
      for (int k = 1; k < n.count; ++k) {
        double v = num(kid(n, k));
        if (n.fn == Fn::Max ? v > best : v < best) best = v;
      }
      return best;
    }
    default:
      return unreachable(n).number;
  }
}

bool Evaluator::call_logical(const Node& n) {
  switch (n.fn) {
    case Fn::Empty: {
      Cell c = any(kid(n, 0));
      switch (c.type) {
        case Type::Number:
          return c.number == 0;
        case Type::Logical:
          return !c.logical;
        default:
          return empty_text(c.text);
      }
    }
    case Fn::Inlist: {
      Cell e = any(kid(n, 0));
      // Stops at the first match, leaving later arguments unevaluated, and at a fault. A type
      // mismatch makes order() return 0 and so gives true here, but the run has failed and the
      // value does not count.
      for (int k = 1; k < n.count && !failed_; ++k)
        if (order(n, e, any(kid(n, k))) == 0) return true;
      return false;
    }
    case Fn::Between: {
      Cell x = any(kid(n, 0));
      Cell lo = any(kid(n, 1));
      Cell hi = any(kid(n, 2));
      // Both bounds belong to the range: 5 between 5 and 9 gives the orders 0 and -1, so the
      // answer is true.
      return order(n, x, lo) >= 0 && order(n, x, hi) <= 0;
    }
    case Fn::Isdigit:
    case Fn::Isalpha:
    case Fn::Isupper:
    case Fn::Islower: {
      std::string_view t = text(kid(n, 0));
      if (t.empty()) return false;
      auto c = static_cast<unsigned char>(t[0]);
      return n.fn == Fn::Isdigit   ? (c >= '0' && c <= '9')
             : n.fn == Fn::Isalpha ? is_alpha_byte(c)
             : n.fn == Fn::Isupper ? is_upper_byte(c)
                                   : is_lower_byte(c);
    }
    case Fn::Iif:
      return logic(kid(n, 0)) ? logic(kid(n, 1)) : logic(kid(n, 2));
    case Fn::Nvl:
      return logic(kid(n, 0));
    case Fn::Max:
    case Fn::Min:
      // call_any() compares for Max and Min itself; if they fell to its default branch, the two
      // methods would call each other without end.
      return call_any(n).logical;
    default:
      return unreachable(n).logical;
  }
}

std::string_view Evaluator::call_text(const Node& n) {
  switch (n.fn) {
    case Fn::Alltrim:
      // Before :: the compiler looks for namespaces and types and passes over functions, so text::
      // is the namespace even though the member text() has the same name.
      return text::trim(text(kid(n, 0)));
    case Fn::Trim:
    case Fn::Rtrim:
      return text::rtrim(text(kid(n, 0)));
    case Fn::Ltrim:
      return text::ltrim(text(kid(n, 0)));
    case Fn::Upper:
    case Fn::Lower: {
      // Only A-Z and a-z change; TCVN3 letters stay as they are.
      std::string_view t = text(kid(n, 0));
      // The source view may show field bytes or a literal, so the letters are changed in a copy.
      char* out = alloc(n, t.size());
      if (!out) return {};
      for (std::size_t i = 0; i < t.size(); ++i) {
        char c = t[i];
        if (n.fn == Fn::Upper && c >= 'a' && c <= 'z') c = static_cast<char>(c - 32);
        if (n.fn == Fn::Lower && c >= 'A' && c <= 'Z') c = static_cast<char>(c + 32);
        out[i] = c;
      }
      return {out, t.size()};
    }
    case Fn::Left:
    case Fn::Right: {
      std::string_view t = text(kid(n, 0));
      auto len =
          static_cast<std::size_t>(clamp_count(num(kid(n, 1)), 0, static_cast<long>(t.size())));
      // The clamp to the text's size keeps t.size() - len from wrapping below zero. The last 2 of
      // "abc" start at 3 - 2 = 1 and give "bc".
      return n.fn == Fn::Left ? t.substr(0, len) : t.substr(t.size() - len);
    }
    case Fn::Substr: {
      std::string_view t = text(kid(n, 0));
      long size = static_cast<long>(t.size());
      // The start counts from 1 and goes up to size + 1, where substr() gives an empty text;
      // further on it would throw. For "abcd" from 3 with length 9, the length becomes 4 and
      // substr(2, 4) gives "cd". A start of 0 counts as 1.
      long start = clamp_count(num(kid(n, 1)), 1, size + 1);
      long len = n.count > 2 ? clamp_count(num(kid(n, 2)), 0, size) : size;
      return t.substr(static_cast<std::size_t>(start - 1), static_cast<std::size_t>(len));
    }
    case Fn::Str: {
      double v = num(kid(n, 0));
      int len = n.count > 1 ? static_cast<int>(clamp_count(num(kid(n, 1)), 0, kMaxStrWidth)) : 10;
      int dec = n.count > 2 ? static_cast<int>(clamp_count(num(kid(n, 2)), 0, 18)) : 0;
      char* out = alloc(n, static_cast<std::size_t>(len));
      if (!out) return {};
      format_str(v, len, dec, out);
      return {out, static_cast<std::size_t>(len)};
    }
    case Fn::Space:
    case Fn::Replicate: {
      std::string_view unit = n.fn == Fn::Space ? std::string_view(" ") : text(kid(n, 0));
      auto times = static_cast<std::size_t>(clamp_count(num(kid(n, n.count - 1)), 0, kTooLong));
      // Tested by division, so that no product can wrap round to a small size. Beyond the limit,
      // kTooLong makes the product too large for alloc(), which records the fault.
      if (!unit.empty() && times > Arena::kMaxText / unit.size()) times = kTooLong;
      char* out = alloc(n, unit.size() * times);
      if (!out) return {};
      for (std::size_t i = 0; i < times; ++i) put(out + i * unit.size(), unit);
      return {out, unit.size() * times};
    }
    case Fn::Chr: {
      double v = num(kid(n, 0));
      // The negated range also refuses NaN, for which comparisons are false, and the test against
      // trunc() refuses fractions such as 65.5.
      if (!(v >= 0 && v <= 255) || v != std::trunc(v)) {
        fail(n, "Hàm CHR cần một số nguyên từ 0 đến 255");
        return {};
      }
      char* out = alloc(n, 1);
      if (!out) return {};
      *out = static_cast<char>(static_cast<unsigned char>(v));
      return {out, 1};
    }
    case Fn::Padl:
    case Fn::Padr:
    case Fn::Padc:
      return pad(n);
    case Fn::Iif:
      return logic(kid(n, 0)) ? text(kid(n, 1)) : text(kid(n, 2));
    case Fn::Nvl:
      return text(kid(n, 0));
    case Fn::Max:
    case Fn::Min:
      return call_any(n).text;
    default:
      return unreachable(n).text;
  }
}

std::string_view Evaluator::pad(const Node& n) {
  Cell e = any(kid(n, 0));
  // Ends with this call, so a view of it must not be returned; a number's digits are copied to the
  // arena below.
  char digits[64];
  std::string_view src = e.text;
  if (e.type == Type::Number) {
    src = {digits, format_number(e.number, digits)};
  } else if (e.type != Type::Text) {
    fail(n, "Tham số thứ 1 của hàm " + std::string(function_info(n.fn).name) +
                " phải là chuỗi hoặc số, ở đây là " + std::string(type_name(e.type)));
    return {};
  }
  auto width = static_cast<std::size_t>(clamp_count(num(kid(n, 1)), 0, kTooLong));
  std::string_view fill_text = n.count > 2 ? text(kid(n, 2)) : std::string_view(" ");
  char fill = fill_text.empty() ? ' ' : fill_text[0];
  // A text that is cut needs no copy and comes back as a view of the source. A number goes on to
  // the copy, and a width over the limit goes on so that alloc() reports it.
  if (src.size() >= width && width <= Arena::kMaxText) {
    // Too long: cut to the leftmost characters, whichever side pads.
    if (e.type == Type::Text) return src.substr(0, width);
  }
  char* out = alloc(n, width);
  if (!out) return {};
  std::size_t used = src.size() < width ? src.size() : width;
  // The fill before the text: all of it for Padl, half rounded down for Padc, none for Padr. "abc"
  // centred in 8 leaves 5, so 2 go before it and 3 after.
  std::size_t left = n.fn == Fn::Padl ? width - used : n.fn == Fn::Padc ? (width - used) / 2 : 0;
  std::memset(out, fill, width);
  put(out + left, src.substr(0, used));
  return {out, width};
}

Cell Evaluator::call_any(const Node& n) {
  switch (n.fn) {
    case Fn::Iif:
      // The branches may differ in type; the cell carries the type of the one taken.
      return logic(kid(n, 0)) ? any(kid(n, 1)) : any(kid(n, 2));
    case Fn::Nvl:
      return any(kid(n, 0));
    case Fn::Max:
    case Fn::Min: {
      Cell best = any(kid(n, 0));
      for (int k = 1; k < n.count && !failed_; ++k) {
        Cell c = any(kid(n, k));
        // On a tie the order is 0 and the earlier value stays. A type mismatch gives 0 as well,
        // and failed_ then ends the loop.
        int o = order(n, c, best);
        if (n.fn == Fn::Max ? o > 0 : o < 0) best = c;
      }
      return best;
    }
    default: {
      // The other functions have a known type.
      Cell c;
      c.type = n.type;
      if (n.type == Type::Number)
        c.number = call_number(n);
      else if (n.type == Type::Logical)
        c.logical = call_logical(n);
      else
        c.text = call_text(n);
      return c;
    }
  }
}

}  // namespace th::expr
