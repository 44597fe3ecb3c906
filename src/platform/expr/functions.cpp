/*
 * Holds the signatures of the callable functions in one constant table and looks them up by name
 * or by Fn. Both lookups scan the table in order and hand out pointers or references to its rows,
 * which live as long as the program.
 */
#include "platform/expr/functions.h"

#include "platform/expr/text_ops.h"

namespace th::expr {

namespace {

constexpr FunctionInfo kFunctions[] = {
    {"ALLTRIM", Fn::Alltrim, 1, 1, "T", 'T'}, {"TRIM", Fn::Trim, 1, 1, "T", 'T'},
    {"RTRIM", Fn::Rtrim, 1, 1, "T", 'T'},     {"LTRIM", Fn::Ltrim, 1, 1, "T", 'T'},
    {"UPPER", Fn::Upper, 1, 1, "T", 'T'},     {"LOWER", Fn::Lower, 1, 1, "T", 'T'},
    {"LEFT", Fn::Left, 2, 2, "TN", 'T'},      {"RIGHT", Fn::Right, 2, 2, "TN", 'T'},
    {"SUBSTR", Fn::Substr, 2, 3, "TNN", 'T'}, {"LEN", Fn::Len, 1, 1, "T", 'N'},
    {"AT", Fn::At, 2, 3, "TTN", 'N'},         {"VAL", Fn::Val, 1, 1, "T", 'N'},
    {"STR", Fn::Str, 1, 3, "NNN", 'T'},       {"INT", Fn::Int, 1, 1, "N", 'N'},
    {"ABS", Fn::Abs, 1, 1, "N", 'N'},         {"ROUND", Fn::Round, 2, 2, "NN", 'N'},
    {"MOD", Fn::Mod, 2, 2, "NN", 'N'},        {"MAX", Fn::Max, 2, -1, "*", '='},
    {"MIN", Fn::Min, 2, -1, "*", '='},        {"IIF", Fn::Iif, 3, 3, "L**", '?'},
    {"EMPTY", Fn::Empty, 1, 1, "*", 'L'},     {"INLIST", Fn::Inlist, 2, -1, "*", 'L'},
    {"BETWEEN", Fn::Between, 3, 3, "*", 'L'}, {"PADL", Fn::Padl, 2, 3, "SNT", 'T'},
    {"PADR", Fn::Padr, 2, 3, "SNT", 'T'},     {"PADC", Fn::Padc, 2, 3, "SNT", 'T'},
    {"ISDIGIT", Fn::Isdigit, 1, 1, "T", 'L'}, {"ISALPHA", Fn::Isalpha, 1, 1, "T", 'L'},
    {"ISUPPER", Fn::Isupper, 1, 1, "T", 'L'}, {"ISLOWER", Fn::Islower, 1, 1, "T", 'L'},
    {"SPACE", Fn::Space, 1, 1, "N", 'T'},     {"REPLICATE", Fn::Replicate, 2, 2, "TN", 'T'},
    {"CHR", Fn::Chr, 1, 1, "N", 'T'},         {"ASC", Fn::Asc, 1, 1, "T", 'N'},
    {"NVL", Fn::Nvl, 2, 2, "*", '1'},         {"OCCURS", Fn::Occurs, 2, 2, "TT", 'N'},
};

}  // namespace

// The exact pass comes first, so names under four letters such as AT or STR are found only when
// written in full. The second pass takes longer names that begin with the given one: SUBS gives
// SUBSTR. A second candidate makes the result nullptr, which a new row sharing four letters with
// an old one could cause.
const FunctionInfo* find_function(std::string_view name) {
  for (const auto& f : kFunctions)
    if (same_name(f.name, name)) return &f;
  if (name.size() < 4) return nullptr;
  const FunctionInfo* found = nullptr;
  for (const auto& f : kFunctions) {
    if (f.name.size() > name.size() && same_name(f.name.substr(0, name.size()), name)) {
      if (found) return nullptr;  // ambiguous
      found = &f;
    }
  }
  return found;
}

const FunctionInfo& function_info(Fn fn) {
  for (const auto& f : kFunctions)
    if (f.fn == fn) return f;
  // Every present enumerator has a row, so this is not reached for them; one added without a row
  // would get ALLTRIM's signature.
  return kFunctions[0];
}

}  // namespace th::expr
