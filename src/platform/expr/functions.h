#pragma once
// The functions a rule may call, with their number and kinds of arguments.
// Every one only computes: none reads or writes a file, runs a command,
// expands a macro or changes a value.
#include <cstdint>
#include <string_view>

namespace th::expr {

/// The functions of the dialect.
enum class Fn : std::uint8_t {
  Alltrim,
  Trim,
  Rtrim,
  Ltrim,
  Upper,
  Lower,
  Left,
  Right,
  Substr,
  Len,
  At,
  Val,
  Str,
  Int,
  Abs,
  Round,
  Mod,
  Max,
  Min,
  Iif,
  Empty,
  Inlist,
  Between,
  Padl,
  Padr,
  Padc,
  Isdigit,
  Isalpha,
  Isupper,
  Islower,
  Space,
  Replicate,
  Chr,
  Asc,
  Nvl,
  Occurs,
};

/// A function's name and signature.
struct FunctionInfo {
  std::string_view name;
  Fn fn;
  int min_args;
  int max_args;  ///< -1: any number from min_args
  /// Kind of argument k (the last letter repeats): T text, N number,
  /// L logical, S text or number, * any type.
  std::string_view params;
  /// Result: T, N, or L (arguments of kind * are then compared: one type for
  /// all); '=' for the common type of the compared arguments (MAX, MIN); '?'
  /// for the branches (IIF); '1' for the first argument (NVL, as no value of
  /// a rule is ever null).
  char result;
  char kind(int k) const {
    return params[static_cast<std::size_t>(k) < params.size() ? k : params.size() - 1];
  }
};

/// The function named name without regard to case, also by a unique
/// abbreviation of at least four letters as the xBase compilers accept
/// (SUBS, ALLT, REPL); nullptr when none.
const FunctionInfo* find_function(std::string_view name);

/// The information on fn.
const FunctionInfo& function_info(Fn fn);

}  // namespace th::expr
