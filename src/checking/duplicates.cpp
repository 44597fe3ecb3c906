/*
 * Finds records with the same unit and article and sets or removes the duplicate mark in their
 * error codes. DuplicateKeys must have taken every record before the pass, which compares only
 * neighbours, so the given order has to put equal codes side by side. The ktlapbg that takes a
 * writable table stores the result there; the other forms leave it in an ErrorCodes for the
 * caller. prgdoiloibgxoa needs no order: it looks up exact texts in a set and writes straight to
 * the table.
 */
#include "checking/duplicates.h"

#include <algorithm>
#include <string>
#include <unordered_set>

#include "checking/error_code.h"
#include "checking/reference_codes.h"
#include "checking/rule_rows.h"
#include "platform/text/xbase_text.h"

namespace th::checking {

namespace {

// Folds only the letters A to Z: "10A" equals "10a", while bytes outside that range must match
// exactly.
bool equal_ignoring_case(std::string_view a, std::string_view b) {
  if (a.size() != b.size()) return false;
  for (std::size_t i = 0; i < a.size(); ++i) {
    char x = a[i], y = b[i];
    if (x >= 'A' && x <= 'Z') x = static_cast<char>(x - 'A' + 'a');
    if (y >= 'A' && y <= 'Z') y = static_cast<char>(y - 'A' + 'a');
    if (x != y) return false;
  }
  return true;
}

}  // namespace

std::uint32_t ktlapbg(dbf::Table& data, const std::vector<std::uint32_t>& order,
                      const DataFields& f) {
  std::uint32_t sobglap = 0;
  auto codes = duplicate_codes(data, order, f, sobglap);
  codes.write(data, f);
  return sobglap;
}

ErrorCodes duplicate_codes(const dbf::Table& data, const std::vector<std::uint32_t>& order,
                           const DataFields& f, std::uint32_t& sobglap) {
  const std::uint32_t n = data.record_count();
  ErrorCodes codes(n);
  DuplicateKeys keys(data, f);
  for (std::uint32_t r = 1; r <= n; ++r) {
    // The walk runs ahead of the system's own fetching across pages.
    __builtin_prefetch(data.record(std::min(r + kFetchAhead, n)).data());
    codes.read(data, f, r);
    keys.add(r);
  }
  sobglap = ktlapbg(order, keys, codes);
  return codes;
}

namespace {

// A packed key that stands for "too long to pack: compare the texts".
constexpr std::uint64_t kLong = ~std::uint64_t{0};

// A unit of up to three bytes and an article of up to five, without a 0
// byte, in one number: each padded with zeros, so that equal numbers are
// equal codes.
std::uint64_t packed(std::string_view unit, std::string_view article) {
  if (unit.size() > 3 || article.size() > 5) return kLong;
  std::uint64_t v = 0;
  const auto put = [&](std::string_view code, std::size_t width) {
    for (std::size_t i = 0; i < width; ++i) {
      const auto byte = i < code.size() ? static_cast<unsigned char>(code[i]) : 0u;
      // A 0 byte inside a code would look like padding, so such a code is compared as text
      // instead.
      if (i < code.size() && byte == 0) return false;
      // Unit "12" and article "5a" give the bytes 31 32 00 and 35 61 00 00 00, together
      // 0x3132003561000000.
      v = (v << 8) | byte;
    }
    return true;
  };
  return put(unit, 3) && put(article, 5) ? v : kLong;
}

}  // namespace

// lowered_ is as long as the code field, giving add room to lower any code; keys_ has one extra
// slot because record numbers start at 1.
DuplicateKeys::DuplicateKeys(const dbf::Table& data, const DataFields& f)
    : data_(data),
      f_(f),
      lowered_(data.fields()[static_cast<std::size_t>(f.code)].length, ' '),
      keys_(data.record_count() + 1) {}

void DuplicateKeys::add(std::uint32_t r) {
  keys_[r] = packed(text::trim(data_.raw(r, f_.dv)),
                    trimmed_lower(data_.raw(r, f_.code), lowered_.data()));
}

bool DuplicateKeys::same(std::uint32_t a, std::uint32_t b) const {
  // Two packed keys decide alone; if either is kLong, the texts are read from the table again.
  if (keys_[a] != kLong && keys_[b] != kLong) return keys_[a] == keys_[b];
  return text::trim(data_.raw(a, f_.dv)) == text::trim(data_.raw(b, f_.dv)) &&
         equal_ignoring_case(text::trim(data_.raw(a, f_.code)), text::trim(data_.raw(b, f_.code)));
}

std::uint32_t ktlapbg(const dbf::Table& data, const std::vector<std::uint32_t>& order,
                      const DataFields& f, ErrorCodes& codes) {
  // The keys read in stored order, where the bytes lie, for the walk in key order.
  DuplicateKeys keys(data, f);
  for (std::uint32_t r = 1; r <= data.record_count(); ++r) keys.add(r);
  return ktlapbg(order, keys, codes);
}

std::uint32_t ktlapbg(const std::vector<std::uint32_t>& order, const DuplicateKeys& keys,
                      ErrorCodes& codes) {
  const auto n = static_cast<std::uint32_t>(codes.size());
  // All marks come off first, so a record whose twin has gone does not keep an old one.
  for (std::uint32_t r = 1; r <= n; ++r) codes.set(r, loi::after_duplicate_clear(codes[r]));
  for (std::size_t i = 1; i < order.size(); ++i) {
    const std::uint32_t prev = order[i - 1], cur = order[i];
    if (!keys.same(prev, cur)) continue;
    // In a group of three the middle record is marked twice, first as cur and then as prev, so
    // after_duplicate_mark must leave a marked code unchanged.
    codes.set(prev, loi::after_duplicate_mark(codes[prev]));
    codes.set(cur, loi::after_duplicate_mark(codes[cur]));
  }
  std::uint32_t sobglap = 0;
  for (std::uint32_t r = 1; r <= n; ++r)
    if (loi::has_duplicate_mark(codes[r])) ++sobglap;
  return sobglap;
}

void prgdoiloibgxoa(dbf::Table& data, const DataFields& f) {
  // Unit and article joined by a byte that no code holds.
  auto pair_key = [&](std::uint32_t r, std::string& out) {
    out.assign(text::trim(data.raw(r, f.dv)));
    // Without the separator, unit "1" with article "23" and unit "12" with article "3" would both
    // read "123".
    out += '\x01';
    out += text::trim(data.raw(r, f.code));
  };
  std::unordered_set<std::string> removed;
  std::string key;
  // The deleted records are gathered in a walk of their own, since a live twin may stand before
  // its deleted one.
  for (std::uint32_t r = 1; r <= data.record_count(); ++r) {
    if (!data.deleted(r)) continue;
    pair_key(r, key);
    removed.insert(key);
  }
  if (removed.empty()) return;
  for (std::uint32_t r = 1; r <= data.record_count(); ++r) {
    if (data.deleted(r)) continue;
    pair_key(r, key);
    if (!removed.contains(key)) continue;
    const int code = error_code(data, f, r);
    set_error_code(data, f, r, code, loi::after_twin_adjustment(code));
  }
}

}  // namespace th::checking
