#pragma once
// The values a rule computes with. Texts are bytes as the tables hold them
// (TCVN3), never decoded; dates are their eight YYYYMMDD bytes (blanks when
// empty), so that comparing two dates is comparing their bytes.
#include <string>
#include <string_view>

namespace th::expr {

/// The type of a value; Any where the binder cannot know it (IIF with
/// branches of two types), to be checked when the value is there.
enum class Type { Logical, Number, Text, Date, Any };

/// The word a user reads for a type in a message.
std::string_view type_name(Type type);

/// A value handed in (named values) or out (a result) of an expression.
struct Value {
  Type type = Type::Logical;
  double number = 0;     ///< Number
  bool logical = false;  ///< Logical
  std::string text;      ///< Text, Date
  static Value of_text(std::string_view bytes) {
    return {Type::Text, 0, false, std::string(bytes)};
  }
  static Value of_number(double n) { return {Type::Number, n, false, {}}; }
  static Value of_logical(bool b) { return {Type::Logical, 0, b, {}}; }
  static Value of_date(std::string_view yyyymmdd) {
    return {Type::Date, 0, false, std::string(yyyymmdd)};
  }
  bool operator==(const Value&) const = default;
};

}  // namespace th::expr
