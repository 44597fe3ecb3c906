#pragma once
// Byte-level helpers with the xBase meaning the evaluator gives texts and
// numbers. Texts are TCVN3 bytes compared as unsigned bytes; blanks are
// spaces.
#include <cstddef>
#include <cstring>
#include <string_view>

namespace th::expr {

/// Copies src to dst; an empty src may have no data at all.
inline void put(char* dst, std::string_view src) {
  if (!src.empty()) std::memcpy(dst, src.data(), src.size());
}

/// Names (fields, aliases, values, functions) compared without regard to case.
bool same_name(std::string_view a, std::string_view b);

/// Orders two texts as if the shorter were padded with blanks: -1, 0 or 1.
/// Equal (0) is the text "=" with the exact setting on.
int compare_text(std::string_view a, std::string_view b);

/// Blanks, tabs, carriage returns and line feeds only (or nothing).
bool empty_text(std::string_view s);

/// The number at the start of s after leading blanks: sign, digits, one
/// decimal point; 0 when there is none ("21a" gives 21).
double leading_number(std::string_view s);

/// STR(n, len, dec): rounded, right-aligned in len; decimals are given up
/// before the figure is, and a figure too wide for len is len asterisks.
/// Writes len bytes to out (len at most kMaxStrWidth).
void format_str(double n, int len, int dec, char* out);
inline constexpr int kMaxStrWidth = 255;

/// A number as PADL and its kin show it: whole numbers without decimals,
/// others with as many as they need. Writes at most 64 bytes; gives the count.
std::size_t format_number(double n, char* out);

/// Rounded half away from zero to dec decimals (dec may be negative).
double round_half_away(double n, int dec);

/// 1-based position of the k-th occurrence of needle in hay, 0 when absent.
std::size_t find_occurrence(std::string_view needle, std::string_view hay, long k);
/// How often needle occurs in hay (occurrences may overlap, as AT counts them).
long count_occurrences(std::string_view needle, std::string_view hay);

/// Character classes of a TCVN3 byte: ASCII letters and the Vietnamese
/// letters of TCVN3 (capitals A1-A7, small letters A8-AE and B5-FE).
bool is_alpha_byte(unsigned char c);
bool is_upper_byte(unsigned char c);
bool is_lower_byte(unsigned char c);

/// d as a count between lo and hi; NaN gives lo.
long clamp_count(double d, long lo, long hi);

}  // namespace th::expr
