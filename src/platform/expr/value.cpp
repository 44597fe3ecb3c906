/*
 * Gives each value type its Vietnamese word for messages, and an empty text for a number outside
 * the enumeration.
 */
#include "platform/expr/value.h"

namespace th::expr {

std::string_view type_name(Type type) {
  switch (type) {
    case Type::Logical:
      return "logic";
    case Type::Number:
      return "số";
    case Type::Text:
      return "chuỗi";
    case Type::Date:
      return "ngày";
    case Type::Any:
      return "chưa rõ kiểu";
  }
  return "";
}

}  // namespace th::expr
