#include "checking/duplicates.h"

#include <string>
#include <unordered_set>

#include "checking/error_code.h"
#include "checking/reference_codes.h"
#include "platform/text/xbase_text.h"

namespace th::checking {

namespace {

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
  ErrorCodes codes(data, f);
  const std::uint32_t sobglap = ktlapbg(data, order, f, codes);
  codes.write(data, f);
  return sobglap;
}

std::uint32_t ktlapbg(const dbf::Table& data, const std::vector<std::uint32_t>& order,
                      const DataFields& f, ErrorCodes& codes) {
  // Each record's unit (trimmed) and article (trimmed, lower-cased) packed
  // into numbers, read in stored order where the bytes lie, so that the walk
  // in key order compares numbers; codes too long to pack are compared as texts.
  constexpr std::uint64_t kLong = ~std::uint64_t{0};
  const std::uint32_t n = data.record_count();
  std::vector<std::uint64_t> units(n + 1), articles(n + 1);
  std::string lowered(data.fields()[static_cast<std::size_t>(f.code)].length, ' ');
  for (std::uint32_t r = 1; r <= n; ++r) {
    codes.set(r, loi::after_duplicate_clear(codes[r]));
    if (!text::pack_short(text::trim(data.raw(r, f.dv)), units[r])) units[r] = kLong;
    if (!text::pack_short(trimmed_lower(data.raw(r, f.code), lowered.data()), articles[r]))
      articles[r] = kLong;
  }
  auto same = [&](std::uint32_t a, std::uint32_t b) {
    if (units[a] != kLong && units[b] != kLong && articles[a] != kLong && articles[b] != kLong)
      return units[a] == units[b] && articles[a] == articles[b];
    return text::trim(data.raw(a, f.dv)) == text::trim(data.raw(b, f.dv)) &&
           equal_ignoring_case(text::trim(data.raw(a, f.code)), text::trim(data.raw(b, f.code)));
  };
  for (std::size_t i = 1; i < order.size(); ++i) {
    const std::uint32_t prev = order[i - 1], cur = order[i];
    if (!same(prev, cur)) continue;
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
    out += '\x01';
    out += text::trim(data.raw(r, f.code));
  };
  std::unordered_set<std::string> removed;
  std::string key;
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
