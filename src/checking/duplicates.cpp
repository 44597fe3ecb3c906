#include "checking/duplicates.h"

#include <string>
#include <unordered_set>

#include "checking/error_code.h"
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
  // The codes are worked out in memory and each record is written at most
  // once, with its final code.
  const std::uint32_t n = data.record_count();
  std::vector<int> old_codes(n + 1), codes(n + 1);
  for (std::uint32_t r = 1; r <= n; ++r) {
    old_codes[r] = error_code(data, f, r);
    codes[r] = loi::after_duplicate_clear(old_codes[r]);
  }
  for (std::size_t i = 1; i < order.size(); ++i) {
    const std::uint32_t prev = order[i - 1], cur = order[i];
    if (text::trim(data.raw(cur, f.dv)) == text::trim(data.raw(prev, f.dv)) &&
        equal_ignoring_case(text::trim(data.raw(cur, f.code)),
                            text::trim(data.raw(prev, f.code)))) {
      codes[prev] = loi::after_duplicate_mark(codes[prev]);
      codes[cur] = loi::after_duplicate_mark(codes[cur]);
    }
  }
  std::uint32_t sobglap = 0;
  for (std::uint32_t r = 1; r <= n; ++r) {
    set_error_code(data, f, r, old_codes[r], codes[r]);
    if (loi::has_duplicate_mark(codes[r])) ++sobglap;
  }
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
