#include "checking/key_order.h"

#include <algorithm>
#include <cstring>
#include <string>

#include "platform/text/xbase_text.h"

namespace th::checking {

namespace {

// A key's first eight bytes as a big-endian number, so that most comparisons
// of the sort are one integer comparison; the rest of the key breaks ties.
std::uint64_t prefix_of(std::string_view key) {
  std::uint64_t p = 0;
  for (std::size_t i = 0; i < 8; ++i)
    p = (p << 8) | (i < key.size() ? static_cast<unsigned char>(key[i]) : 0u);
  return p;
}

struct Entry {
  std::uint64_t prefix;
  std::uint32_t offset;  // into the key buffer
  std::uint32_t recno;
};

}  // namespace

std::vector<std::uint32_t> unit_article_order(const dbf::Table& data, const DataFields& f) {
  const std::uint32_t n = data.record_count();
  std::string keys;
  std::vector<std::uint32_t> ends;
  std::vector<Entry> entries;
  ends.reserve(n);
  entries.reserve(n);
  for (std::uint32_t r = 1; r <= n; ++r) {
    const std::string key = text::unit_article_key(data.raw(r, f.dv), data.raw(r, f.code));
    entries.push_back({prefix_of(key), static_cast<std::uint32_t>(keys.size()), r});
    keys += key;
    ends.push_back(static_cast<std::uint32_t>(keys.size()));
  }
  auto key_of = [&](const Entry& e) {
    return std::string_view(keys).substr(e.offset, ends[e.recno - 1] - e.offset);
  };
  // Ties on the whole key fall back to the record number: the order is stable.
  std::sort(entries.begin(), entries.end(), [&](const Entry& a, const Entry& b) {
    if (a.prefix != b.prefix) return a.prefix < b.prefix;
    const int c = key_of(a).compare(key_of(b));
    if (c != 0) return c < 0;
    return a.recno < b.recno;
  });
  std::vector<std::uint32_t> order;
  order.reserve(n);
  for (const auto& e : entries) order.push_back(e.recno);
  return order;
}

}  // namespace th::checking
