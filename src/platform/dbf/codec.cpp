/*
 * Translates between the stored bytes of a table field and C++ values. Reading goes through value,
 * which uses number for numeric types; writing goes through put_value, which chooses by the kind
 * of the value and leaves numbers to put_number. Each field type has its own form: padded text,
 * little-endian integers, or a day number with milliseconds. A write that cannot be done is
 * reported as a Fault, which describe turns into a message. Separate scanners check figures in
 * text directly, without building a Value.
 */
#include "platform/dbf/codec.h"

#include <charconv>
#include <cmath>
#include <cstdint>
#include <cstring>

#include "platform/dbf/header.h"

namespace th::dbf::codec {
namespace {

// Indexed by the number of decimals; ascii_number hands anything above 18 to parse_general, so the
// index stays in range.
constexpr double kPow10[] = {1e0,  1e1,  1e2,  1e3,  1e4,  1e5,  1e6,  1e7,  1e8, 1e9,
                             1e10, 1e11, 1e12, 1e13, 1e14, 1e15, 1e16, 1e17, 1e18};

// Takes the bytes from the highest, p[7], down to p[0], so the result does not depend on the byte
// order of the machine.
std::int64_t i64(const char* p) {
  std::uint64_t v = 0;
  for (int i = 7; i >= 0; --i) v = (v << 8) | static_cast<unsigned char>(p[i]);
  return static_cast<std::int64_t>(v);
}

void put_i64(char* p, std::int64_t v) {
  auto u = static_cast<std::uint64_t>(v);
  for (int i = 0; i < 8; ++i) p[i] = static_cast<char>((u >> (8 * i)) & 0xFF);
}

double f64(const char* p) {
  double d;
  std::memcpy(&d, p, 8);
  return d;
}

// Slow path of ascii_number: exponents, more than 18 digits, odd text.
double parse_general(const char* p, const char* end) {
  // from_chars accepts a minus sign but no leading plus.
  if (p < end && *p == '+') ++p;
  double v = 0;
  auto r = std::from_chars(p, end, v, std::chars_format::general);
  // Text that does not parse, or whose number is out of range, counts as 0.
  return r.ec == std::errc() ? v : 0.0;
}

// Days since the start of the Julian period to a civil date (Fliegel & Van Flandern).
void civil_from_julian(long jd, int& y, int& m, int& d) {
  // Integer division throughout, so the order of the operations matters. Day 2440588 gives n = 68,
  // i = 69, j = 11 and comes out as 1970-01-01.
  long l = jd + 68569, n = 4 * l / 146097;
  l -= (146097 * n + 3) / 4;
  long i = 4000 * (l + 1) / 1461001;
  l = l - 1461 * i / 4 + 31;
  long j = 80 * l / 2447;
  d = static_cast<int>(l - 2447 * j / 80);
  l = j / 11;
  m = static_cast<int>(j + 2 - 12 * l);
  y = static_cast<int>(100 * (n - 49) + i + l);
}

long julian_from_civil(long y, long m, long d) {
  // (m - 14) / 12 truncates toward zero: -1 for January and February, 0 for the other months. The
  // first two thus count with the year before, which puts the leap day at the end of the counted
  // year.
  return (1461 * (y + 4800 + (m - 14) / 12)) / 4 + (367 * (m - 2 - 12 * ((m - 14) / 12))) / 12 -
         (3 * ((y + 4900 + (m - 14) / 12) / 100)) / 4 + d - 32075;
}

// True for an empty string, so callers check the length as well.
bool digits(const std::string& s) {
  for (char c : s)
    if (c < '0' || c > '9') return false;
  return true;
}

std::string datetime_text(const char* p) {
  // The first four bytes hold the day number, the last four the milliseconds since midnight.
  // 45296000 ms is 45296 s, written as 123456.
  long jd = static_cast<long>(header::u32(p));
  std::uint32_t ms = header::u32(p + 4);
  // Day 0 marks an empty value and reads as 14 blanks; put_datetime turns blanks back into eight
  // zero bytes.
  if (jd == 0) return std::string(14, ' ');
  int y, m, d;
  civil_from_julian(jd, y, m, d);
  unsigned s = ms / 1000;
  char buf[32];
  std::snprintf(buf, sizeof buf, "%04d%02d%02d%02u%02u%02u", y, m, d, s / 3600 % 100, s / 60 % 60,
                s % 60);
  return buf;
}

Fault put_datetime(const std::string& t, char* p) {
  if (blank(t.data(), t.size())) {
    std::memset(p, 0, 8);
    return Fault::None;
  }
  // Takes YYYYMMDD or YYYYMMDDhhmmss; the short form means midnight.
  if ((t.size() != 8 && t.size() != 14) || !digits(t)) return Fault::WrongKind;
  auto num = [&](std::size_t at, std::size_t n) { return std::stol(t.substr(at, n)); };
  long jd = julian_from_civil(num(0, 4), num(4, 2), num(6, 2));
  long ms = t.size() == 14 ? (num(8, 2) * 3600 + num(10, 2) * 60 + num(12, 2)) * 1000 : 0;
  header::put_u32(p, static_cast<std::uint32_t>(jd));
  header::put_u32(p + 4, static_cast<std::uint32_t>(ms));
  return Fault::None;
}

// Pads with blanks on the right; text longer than the field is cut without a fault.
void put_text(const Field& f, std::string_view s, char* p) {
  std::size_t n = std::min<std::size_t>(s.size(), f.length);
  std::memcpy(p, s.data(), n);
  std::memset(p + n, ' ', f.length - n);
}

}  // namespace

bool blank(const char* p, std::size_t n) {
  for (std::size_t i = 0; i < n; ++i)
    if (p[i] != ' ') return false;
  return true;
}

// Tests 16 bytes at a time and gathers every mismatch in found, with no early exit. The last step
// also loads a full 16 bytes, so up to 15 bytes beyond n must be readable.
bool blanks_or_digits(const char* p, std::size_t n) {
#if defined(__GNUC__)
  using Bytes = unsigned char __attribute__((vector_size(16)));
  static constexpr Bytes kLane = {0, 1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12, 13, 14, 15};
  // Unsigned: only '0'..'9' come out at most 9.
  auto odd = [](const char* at) {
    Bytes v;
    std::memcpy(&v, at, 16);
    return (Bytes) ~((Bytes)((Bytes)(v - '0') <= 9) | (Bytes)(v == ' '));
  };
  Bytes found = {};
  std::size_t i = 0;
  for (; i + 16 <= n; i += 16) found |= odd(p + i);
  // Only lanes below n - i count: with n = 20 the second load keeps lanes 0 to 3 and ignores the
  // rest.
  if (i < n) found |= odd(p + i) & (Bytes)(kLane < (unsigned char)(n - i));
  std::uint64_t halves[2];
  std::memcpy(halves, &found, 16);
  return (halves[0] | halves[1]) == 0;
#else
  return blanks_or_digits_bytewise(p, n);
#endif
}

bool blanks_or_digits_bytewise(const char* p, std::size_t n) {
  for (std::size_t i = 0; i < n; ++i)
    if (p[i] != ' ' && (p[i] < '0' || p[i] > '9')) return false;
  return true;
}

// Reads blanks, a sign, digits and trailing blanks as an integer; an all-blank field is 0. On
// false, out is left untouched.
bool whole_figure(const char* p, std::size_t n, int decimals, std::int64_t& out) {
  std::size_t i = 0;
  while (i < n && p[i] == ' ') ++i;
  if (i == n) {
    out = 0;
    return true;
  }
  const bool negative = p[i] == '-';
  if (p[i] == '-' || p[i] == '+') ++i;
  std::int64_t v = 0;
  int digits = 0;
  for (; i < n && p[i] >= '0' && p[i] <= '9'; ++i, ++digits) {
    // Leading zeros aside, 18 digits always fit.
    if (v >= 100000000000000000) return false;
    v = v * 10 + (p[i] - '0');
  }
  if (digits == 0) return false;
  // A fraction is accepted only if it is all zeros and the field has decimals: 12.00 gives 12,
  // while 12.50 stops at the 5 and returns false.
  if (decimals > 0 && i < n && p[i] == '.')
    for (++i; i < n && p[i] == '0';) ++i;
  while (i < n && p[i] == ' ') ++i;
  if (i != n) return false;
  out = negative ? -v : v;
  return true;
}

// Stricter than ascii_number, which does the conversion: the whole trimmed text must be a sign,
// digits and at most one point, so 12x and 1e3 are refused. Blank text is 0, and a refusal also
// leaves out at 0.
bool decimal_number(const char* p, std::size_t n, double& out) {
  std::size_t i = 0, end = n;
  while (i < end && p[i] == ' ') ++i;
  while (end > i && p[end - 1] == ' ') --end;
  out = 0;
  if (i == end) return true;
  std::size_t j = i + (p[i] == '-' || p[i] == '+' ? 1 : 0);
  std::size_t digits = 0;
  for (; j < end && p[j] >= '0' && p[j] <= '9'; ++j) ++digits;
  if (j < end && p[j] == '.')
    for (++j; j < end && p[j] >= '0' && p[j] <= '9'; ++j) ++digits;
  if (j != end || digits == 0) return false;
  out = ascii_number(p + i, end - i);
  return std::isfinite(out);
}

// Collects the digits as one integer and counts those after the point: -12.50 becomes 1250 with 2
// decimals, then -12.5. Reading stops at the first other character, so 12x gives 12 and blank text
// gives 0.
double ascii_number(const char* p, std::size_t n) {
  const char* end = p + n;
  while (p < end && *p == ' ') ++p;
  const char* start = p;
  bool negative = false;
  if (p < end && (*p == '-' || *p == '+')) negative = *p++ == '-';
  std::uint64_t mantissa = 0;
  int significant = 0, decimals = 0;
  bool dot = false;
  for (; p < end; ++p) {
    const char c = *p;
    if (c >= '0' && c <= '9') {
      mantissa = mantissa * 10 + static_cast<unsigned>(c - '0');
      // Leading zeros do not count: 0.05 has one significant digit but two decimals.
      if (mantissa) ++significant;
      if (dot) ++decimals;
    } else if (c == '.' && !dot) {
      dot = true;
    } else {
      break;
    }
  }
  if (significant > 18 || decimals > 18 || (p < end && (*p == 'e' || *p == 'E')))
    return parse_general(start, end);
  // Both operands are exact, so the one division rounds correctly.
  double v = static_cast<double>(mantissa);
  if (decimals) v /= kPow10[decimals];
  return negative ? -v : v;
}

double number(const Field& f, const char* p) {
  switch (f.type) {
    case 'N':
    case 'F':
      return ascii_number(p, f.length);
    case 'I':
      return static_cast<std::int32_t>(header::u32(p));
    case 'B':
      return f64(p);
    case 'Y':
      // The stored integer counts ten-thousandths: 12345 reads as 1.2345.
      return static_cast<double>(i64(p)) / 10000.0;
    default:
      return 0;
  }
}

Value value(const Field& f, const char* p) {
  switch (f.type) {
    case 'C':
    case 'V':
      // The text keeps its full field length, trailing blanks included.
      return Value::of_text(std::string(p, f.length));
    case 'N':
    case 'F':
    case 'I':
    case 'B':
    case 'Y':
      return Value::of_number(number(f, p));
    case 'L':
      switch (*p) {
        case 'T':
        case 't':
        case 'Y':
        case 'y':
          return Value::of_logical(true);
        case 'F':
        case 'f':
        case 'N':
        case 'n':
          return Value::of_logical(false);
        default:
          return {};
      }
    case 'D':
      return Value{Value::Kind::Date, std::string(p, 8), 0, false};
    case 'T':
      return Value{Value::Kind::Date, datetime_text(p), 0, false};
    default:
      return Value{Value::Kind::Bytes, std::string(p, f.length), 0, false};
  }
}

// The bytes at p are written only after all checks have passed, so a fault leaves the field as it
// was.
Fault put_number(const Field& f, double v, char* p) {
  if (!std::isfinite(v)) return Fault::NotFinite;
  switch (f.type) {
    case 'N':
    case 'F': {
      char buf[400];
      auto r = std::to_chars(buf, buf + sizeof buf, v, std::chars_format::fixed, f.decimals);
      if (r.ec != std::errc()) return Fault::TooWide;
      std::size_t len = static_cast<std::size_t>(r.ptr - buf);
      const double back = ascii_number(buf, len);
      // Reads the rounded text back to see whether digits were lost: 12.345 in a field with two
      // decimals differs by about 0.005 and is refused, while plain binary rounding error stays
      // within the tolerance.
      if (std::fabs(back - v) > 1e-9 + std::fabs(v) * 1e-12) return Fault::TooManyDecimals;
      const char* text = buf;
      if (back == 0 && buf[0] == '-') ++text, --len;  // no "-0"
      if (len > f.length) return Fault::TooWide;
      // Numbers are stored flush right.
      std::memset(p, ' ', f.length - len);
      std::memcpy(p + f.length - len, text, len);
      return Fault::None;
    }
    case 'I':
      if (v != std::floor(v)) return Fault::TooManyDecimals;
      if (v < -2147483648.0 || v > 2147483647.0) return Fault::TooWide;
      header::put_u32(p, static_cast<std::uint32_t>(static_cast<std::int32_t>(v)));
      return Fault::None;
    case 'B':
      std::memcpy(p, &v, 8);
      return Fault::None;
    case 'Y': {
      // Four decimals fit: 1.23456 scales to 12345.6, is 0.4 away from a whole number and is
      // refused.
      const double scaled = std::round(v * 10000.0);
      if (std::fabs(scaled - v * 10000.0) > 1e-6 + std::fabs(v) * 1e-8)
        return Fault::TooManyDecimals;
      if (std::fabs(scaled) >= 9.2e18) return Fault::TooWide;
      put_i64(p, static_cast<std::int64_t>(scaled));
      return Fault::None;
    }
    default:
      return Fault::NotNumeric;
  }
}

Fault put_value(const Field& f, const Value& v, char* p) {
  // Null empties a field of whatever type, so it is settled before the type is looked at.
  if (v.kind == Value::Kind::Null) {
    put_blank(f, p);
    return Fault::None;
  }
  const bool numeric = f.numeric();
  switch (v.kind) {
    case Value::Kind::Number:
      if (numeric) return put_number(f, v.number, p);
      if (f.type == 'C') {
        // A number in a character field stands flush left and, unlike text, is refused rather than
        // cut when too long.
        std::string s = number_text(v.number);
        if (s.size() > f.length) return Fault::TooWide;
        put_text(f, s, p);
        return Fault::None;
      }
      return Fault::WrongKind;
    case Value::Kind::Text:
      if (numeric) {
        // Blank text empties a numeric field instead of storing 0.
        if (blank(v.text.data(), v.text.size())) {
          put_blank(f, p);
          return Fault::None;
        }
        return put_number(f, ascii_number(v.text.data(), v.text.size()), p);
      }
      if (f.type == 'L') {
        // Only the first character decides, by the same letters that value accepts when reading.
        const Value l = v.text.empty() ? Value{} : value(f, v.text.data());
        if (l.kind != Value::Kind::Logical && !blank(v.text.data(), v.text.size()))
          return Fault::WrongKind;
        return put_value(f, l, p);
      }
      [[fallthrough]];
    case Value::Kind::Date:
      // Reached by text and dates alike, so a date can go into a character field and date-shaped
      // text into a date field.
      if (f.type == 'C' || f.type == 'V') {
        put_text(f, v.text, p);
        return Fault::None;
      }
      if (f.type == 'D') {
        if (v.text.size() != 8 || (!digits(v.text) && !blank(v.text.data(), 8)))
          return Fault::WrongKind;
        std::memcpy(p, v.text.data(), 8);
        return Fault::None;
      }
      if (f.type == 'T') return put_datetime(v.text, p);
      return Fault::WrongKind;
    case Value::Kind::Logical:
      if (f.type == 'L' || (f.type == 'C' && f.length == 1)) {
        *p = v.logical ? 'T' : 'F';
        return Fault::None;
      }
      return Fault::WrongKind;
    case Value::Kind::Bytes:
      // Raw bytes go into a field of whatever type, provided the length matches exactly.
      if (v.text.size() != f.length) return Fault::WrongKind;
      std::memcpy(p, v.text.data(), f.length);
      return Fault::None;
    case Value::Kind::Null:
      break;
  }
  return Fault::WrongKind;
}

void put_blank(const Field& f, char* p) {
  switch (f.type) {
    case 'I':
    case 'B':
    case 'Y':
    case 'T':
    case '0':
      std::memset(p, 0, f.length);
      return;
    case 'M':
    case 'G':
    case 'P':
    case 'Q':
    case 'W':
      // A four-byte reference is binary and empties to zeros; the longer form is text and empties
      // to blanks.
      std::memset(p, f.length == 4 ? 0 : ' ', f.length);
      return;
    default:
      std::memset(p, ' ', f.length);
  }
}

std::string number_text(double v) {
  // Also catches negative zero, which would otherwise come out as -0.
  if (v == 0) return "0";
  char buf[400];
  // Without a precision, to_chars gives the shortest digits that read back as the same double: 0.1
  // stays 0.1.
  auto r = std::to_chars(buf, buf + sizeof buf, v, std::chars_format::fixed);
  return std::string(buf, r.ptr);
}

std::string describe(Fault fault, const Field& f) {
  // Gives the field shape as N(12,1), or C(20) when there are no decimals.
  const std::string shape = std::string(1, f.type) + "(" + std::to_string(f.length) +
                            (f.decimals ? "," + std::to_string(f.decimals) : "") + ")";
  switch (fault) {
    case Fault::None:
      return {};
    case Fault::TooWide:
      return "value does not fit field " + f.name + " " + shape;
    case Fault::TooManyDecimals:
      return "value has more decimals than field " + f.name + " " + shape;
    case Fault::NotFinite:
      return "value for field " + f.name + " is not a finite number";
    case Fault::NotNumeric:
      return "field " + f.name + " " + shape + " does not hold numbers";
    case Fault::WrongKind:
      return "value of the wrong kind for field " + f.name + " " + shape;
  }
  return {};
}

}  // namespace th::dbf::codec
