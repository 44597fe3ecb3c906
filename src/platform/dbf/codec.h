#pragma once
// Field codecs: the bytes of one field to a value and back. Reading parses in
// place without allocating, since sums over large tables call it per figure.
#include <cstddef>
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
