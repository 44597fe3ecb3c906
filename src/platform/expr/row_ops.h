#pragma once
// The loops of the batch evaluator over rows: columns of values computed for
// a set of rows, rows selected by a test, and sets of rows joined. A set of
// rows is ascending row positions; a column is indexed by row position. Given
// whole (the batch's row count) a loop runs over every position instead, in a
// loop the compiler can widen into vector instructions: for a set that holds
// every row, or for numbers, which may be computed for rows nobody reads.
#include <cstdint>
#include <cstring>

namespace th::expr {

/// f(r) for every row r of s, or for every row 0 .. whole-1 when whole is not 0.
template <class Sel, class F>
inline void for_rows(Sel s, int whole, F f) {
  if (whole) {
    for (int r = 0; r < whole; ++r) f(r);
  } else {
    for (int j = 0; j < s.n; ++j) f(s.idx[j]);
  }
}

/// out[r] = f(a[r], b[r]) for the rows of s (all rows up to whole, when it
/// is not 0), a and b each a column (v) or a constant (c); gives the result
/// in the same form.
template <class Sel, class V, class F>
inline V map2(Sel s, int whole, V a, V b, double* out, F f) {
  if (!a.v && !b.v) return {nullptr, f(a.c, b.c)};
  if (a.v && b.v) {
    const double *x = a.v, *y = b.v;
    for_rows(s, whole, [&](int r) { out[r] = f(x[r], y[r]); });
  } else if (a.v) {
    const double* x = a.v;
    const double y = b.c;
    for_rows(s, whole, [&](int r) { out[r] = f(x[r], y); });
  } else {
    const double x = a.c;
    const double* y = b.v;
    for_rows(s, whole, [&](int r) { out[r] = f(x, y[r]); });
  }
  return {out, 0};
}

/// The rows of s for which test(r) holds, into out; gives their count.
template <class Sel, class F>
inline int select_rows(Sel s, std::uint16_t* out, F test) {
  int m = 0;
  for (int j = 0; j < s.n; ++j) {
    const std::uint16_t r = s.idx[j];
    out[m] = r;
    m += test(r) ? 1 : 0;
  }
  return m;
}

/// The rows of s for which f(a[r], b[r]) holds, into out; gives their count.
template <class Sel, class V, class F>
inline int select2(Sel s, V a, V b, std::uint16_t* out, F f) {
  if (!a.v && !b.v) return f(a.c, b.c) ? select_rows(s, out, [](int) { return true; }) : 0;
  if (a.v && b.v) {
    const double *x = a.v, *y = b.v;
    return select_rows(s, out, [&](int r) { return f(x[r], y[r]); });
  }
  if (a.v) {
    const double* x = a.v;
    const double y = b.c;
    return select_rows(s, out, [&](int r) { return f(x[r], y); });
  }
  const double x = a.c;
  const double* y = b.v;
  return select_rows(s, out, [&](int r) { return f(x, y[r]); });
}

/// Every row of s into out when truth, none otherwise; gives the count.
template <class Sel>
inline int logic_constant(Sel s, bool truth, std::uint16_t* out) {
  if (!truth) return 0;
  std::memcpy(out, s.idx, sizeof(std::uint16_t) * static_cast<std::size_t>(s.n));
  return s.n;
}

/// The rows of a that b (a subset of a) does not hold, into out (which may
/// be a); gives their count.
inline int difference(const std::uint16_t* a, int na, const std::uint16_t* b, int nb,
                      std::uint16_t* out) {
  int m = 0, j = 0;
  for (int i = 0; i < na; ++i) {
    const std::uint16_t r = a[i];
    if (j < nb && b[j] == r) {
      ++j;
      continue;
    }
    out[m++] = r;
  }
  return m;
}

/// The rows of a and of b (no row in both), ascending, into out (neither a
/// nor b); gives their count.
inline int merge(const std::uint16_t* a, int na, const std::uint16_t* b, int nb,
                 std::uint16_t* out) {
  int i = 0, j = 0, m = 0;
  while (i < na && j < nb) out[m++] = a[i] < b[j] ? a[i++] : b[j++];
  while (i < na) out[m++] = a[i++];
  while (j < nb) out[m++] = b[j++];
  return m;
}

}  // namespace th::expr
