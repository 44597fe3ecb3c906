#pragma once
// Field codecs: the bytes of one field to a value and back. Reading parses in
// place without allocating, since sums over large tables call it per figure.
#include <cstddef>
#include <cstdint>
#include <cstring>
#include <string>

#include "platform/dbf/table.h"

namespace th::dbf::codec {

/// True when every byte is a blank (an empty N, C or D field).
bool blank(const char* p, std::size_t n);

/// The number written in ASCII in p[0..n): leading blanks skipped, sign,
/// digits, decimals, an exponent; all blanks give 0, and so does a field of
/// '*' that another writer left when the value did not fit. Trailing text
/// after the number is ignored ("21a" gives 21).
double ascii_number(const char* p, std::size_t n);

/// The fast path of ascii_number for the figures of statistical tables: a
/// field of up to eight bytes holding blanks and then digits, parsed in a few
/// word operations. False when the field holds anything else. Eight bytes
/// must be readable at p (the table's buffer has the slack).
inline bool small_unsigned(const char* p, std::size_t n, double& out) {
  if (n > 8 || n == 0) return false;
  constexpr std::uint64_t k01 = 0x0101010101010101ull, k7F = k01 * 0x7F, k80 = k01 * 0x80;
  // 0x80 in every byte of v that is zero.
  auto zero = [](std::uint64_t v) { return ~(((v & k7F) + k7F) | v | k7F); };
  std::uint64_t x;
  std::memcpy(&x, p, 8);
  std::uint64_t pad = 0;
  if (n < 8) {
    // The field into the high bytes (little-endian: its last byte highest).
    x <<= 8 * (8 - n);
    pad = k80 & ((1ull << (8 * (8 - n))) - 1);
  }
  const std::uint64_t digit = zero((x & (k01 * 0xF0)) ^ (k01 * 0x30)) &
                              zero(((x & (k01 * 0x0F)) + k01 * 0x06) & (k01 * 0xF0));
  const std::uint64_t blank = (zero(x ^ (k01 * 0x20)) | pad) & ~digit;
  if ((digit | blank) != k80) return false;
  if (digit && (blank & ~((digit & (0 - digit)) - 1))) return false;  // a blank after a digit
  std::uint64_t v = x & (k01 * 0x0F);
  v = (v * 10 + (v >> 8)) & 0x00FF00FF00FF00FFull;
  v = (v * 100 + (v >> 16)) & 0x0000FFFF0000FFFFull;
  v = (v * 10000 + (v >> 32)) & 0xFFFFFFFFull;
  out = static_cast<double>(v);
  return true;
}

/// The number of a numeric field (N F I B Y) at p.
double number(const Field& f, const char* p);

/// Any field at p as a value (null flags are the table's concern).
Value value(const Field& f, const char* p);

/// Why a value could not be written.
enum class Fault { None, TooWide, TooManyDecimals, NotFinite, NotNumeric, WrongKind };

/// Writes number v into the field at p (f.length bytes); on a fault nothing
/// is written.
Fault put_number(const Field& f, double v, char* p);

/// Writes a value of a matching kind; Null blanks the field.
Fault put_value(const Field& f, const Value& v, char* p);

/// The bytes of a blank field of f: blanks for texts, zeros for binary types.
void put_blank(const Field& f, char* p);

/// The shortest digits that read back as v ("12", "0.5", "-3.25").
std::string number_text(double v);

/// Describes a fault for a message: "does not fit width 6" and the like.
std::string describe(Fault fault, const Field& f);

}  // namespace th::dbf::codec
