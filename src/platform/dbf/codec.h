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

/// True when every byte of p[0..n) is a blank or a digit: the check that
/// lets a record's run of figure fields take figure_of_blanks_and_digits.
/// Reads in blocks of 16 bytes, so up to 15 bytes past p + n must be
/// readable (the table's buffer has the slack).
bool blanks_or_digits(const char* p, std::size_t n);

/// blanks_or_digits one byte at a time, reading nothing past p + n: what
/// compilers without GCC's vector extensions use; the tests hold the two to
/// the same answers.
bool blanks_or_digits_bytewise(const char* p, std::size_t n);

/// The figure of a field of 1 to 8 bytes known to hold only blanks and
/// digits, in a few word operations. Sets bits in bad below its top byte when
/// a blank follows a digit ("1 2", which the careful parse reads as 1), so
/// that a caller can parse a run of fields and check once with bad_figure().
/// Eight bytes must be readable at p.
inline std::uint64_t figure_of_blanks_and_digits(const char* p, unsigned n, std::uint64_t& bad) {
  constexpr std::uint64_t k01 = 0x0101010101010101ull;
  std::uint64_t x;
  std::memcpy(&x, p, 8);
  // The field into the high bytes (little-endian: its last byte highest);
  // the bytes shifted in are zeros, which count as blanks.
  x <<= 8 * (8 - n);
  // A digit is 0x3?, a blank 0x20: bit 4 tells them apart. Right-aligned
  // digits fill the top bytes, so no digit may have a blank above it.
  const std::uint64_t digit = x & (k01 * 0x10);
  bad |= digit & ~(digit >> 8);
  // Blanks have a zero low nibble; most significant digit in the lowest byte.
  std::uint64_t v = x & (k01 * 0x0F);
  v = (v * 2561) >> 8 & 0x00FF00FF00FF00FFull;
  v = (v * 6553601) >> 16 & 0x0000FFFF0000FFFFull;
  return (v * 42949672960001ull) >> 32 & 0xFFFFFFFFull;
}

/// Whether the bad bits of figure_of_blanks_and_digits tell of a blank after a digit.
inline bool bad_figure(std::uint64_t bad) {
  return (bad & 0x00FFFFFFFFFFFFFFull) != 0;
}

/// figure_of_blanks_and_digits of count fields of width W lying end to end
/// from p on, into out; gives the bad bits. The width known at compile time
/// turns the per-field shift and step into constants.
template <unsigned W, class T>
std::uint64_t figures_of_width(const char* p, int count, T* out) {
  std::uint64_t bad = 0;
  for (int i = 0; i < count; ++i, p += W)
    out[i] = static_cast<T>(figure_of_blanks_and_digits(p, W, bad));
  return bad;
}

/// The whole number an N or F field of n bytes holds, exactly: all blanks
/// are 0; otherwise blanks, an optional sign, digits of a value up to 18
/// digits, with decimals
/// a point and zeros, then blanks. False for anything else.
bool whole_figure(const char* p, std::size_t n, int decimals, std::int64_t& out);

/// The number written in p[0..n) as an N field writes one, read strictly:
/// blanks, an optional sign, digits with an optional point and digits, then
/// blanks; all blanks are 0. False for anything else ("1e3", "1,5", "0x10",
/// "--1", "NaN", "******", bytes that are no digits), which ascii_number
/// would read as some number.
bool decimal_number(const char* p, std::size_t n, double& out);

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
