#include "checking/key_order.h"

#include <algorithm>
#include <string>

#include "platform/text/xbase_text.h"

namespace th::checking {

namespace {

// Most keys are short: a unit of two or three characters and an article of up
// to five give at most nine bytes. Keys of up to 12 bytes without a 0 byte
// are held as two big-endian numbers, padded with zeros, so that comparing
// the numbers is comparing the keys, shorter before longer.
using ShortKey = KeyOrderBuilder::ShortKey;

std::uint64_t big_endian(const char* p, std::size_t n) {
  std::uint64_t v = 0;
  for (std::size_t i = 0; i < 8; ++i)
    v = (v << 8) | (i < n ? static_cast<unsigned char>(p[i]) : 0u);
  return v;
}

// Byte d (0 .. 11) of a short key.
unsigned byte_of(const ShortKey& k, int d) {
  return d < 8 ? static_cast<unsigned>(k.hi >> (56 - 8 * d)) & 0xFF
               : static_cast<unsigned>(k.lo >> (24 - 8 * (d - 8))) & 0xFF;
}

bool less(const ShortKey& a, const ShortKey& b) {
  if (a.hi != b.hi) return a.hi < b.hi;
  if (a.lo != b.lo) return a.lo < b.lo;
  return a.recno < b.recno;  // equal keys in stored order
}

// Keys that agree on their first d bytes, put into groups by byte d in
// place and each group sorted by the bytes after it, until a group is small
// enough for a sort that works in the cache. The sort at the end orders equal
// keys by record number, so the groups need not keep any order.
void sort_by_bytes(ShortKey* keys, std::size_t n, int d) {
  while (n > 64 && d < 12) {
    std::size_t starts[257] = {};
    for (std::size_t i = 0; i < n; ++i) ++starts[byte_of(keys[i], d) + 1];
    if (std::find(starts + 1, starts + 257, n) != starts + 257) {  // one group: the next byte
      ++d;
      continue;
    }
    for (int b = 1; b <= 256; ++b) starts[b] += starts[b - 1];
    std::size_t next[256];
    std::copy(starts, starts + 256, next);
    for (unsigned b = 0; b < 256; ++b) {
      while (next[b] < starts[b + 1]) {
        ShortKey k = keys[next[b]];
        for (unsigned c = byte_of(k, d); c != b; c = byte_of(k, d)) std::swap(k, keys[next[c]++]);
        keys[next[b]++] = k;
      }
    }
    for (int b = 0; b < 256; ++b)
      if (starts[b + 1] - starts[b] > 1)
        sort_by_bytes(keys + starts[b], starts[b + 1] - starts[b], d + 1);
    return;
  }
  std::sort(keys, keys + n, less);
}

// A key's first eight bytes as a big-endian number, so that most comparisons
// of the sort are one integer comparison; the rest of the key breaks ties.
struct Entry {
  std::uint64_t prefix;
  std::uint32_t offset;  // into the key buffer
  std::uint32_t recno;
};

std::vector<std::uint32_t> any_key_order(const dbf::Table& data, const DataFields& f) {
  const std::uint32_t n = data.record_count();
  std::string keys;
  std::vector<std::uint32_t> ends;
  std::vector<Entry> entries;
  ends.reserve(n);
  entries.reserve(n);
  for (std::uint32_t r = 1; r <= n; ++r) {
    const std::string key = text::unit_article_key(data.raw(r, f.dv), data.raw(r, f.code));
    entries.push_back(
        {big_endian(key.data(), key.size()), static_cast<std::uint32_t>(keys.size()), r});
    keys += key;
    ends.push_back(static_cast<std::uint32_t>(keys.size()));
  }
  auto key_of = [&](const Entry& e) {
    return std::string_view(keys).substr(e.offset, ends[e.recno - 1] - e.offset);
  };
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

}  // namespace

std::vector<std::uint32_t> unit_article_order(const dbf::Table& data, const DataFields& f) {
  KeyOrderBuilder keys(data, f);
  for (std::uint32_t r = 1; r <= data.record_count(); ++r) keys.add(r);
  return keys.order();
}

KeyOrderBuilder::KeyOrderBuilder(const dbf::Table& data, const DataFields& f) : data_(data), f_(f) {
  const std::size_t widths = data.fields()[static_cast<std::size_t>(f.dv)].length +
                             data.fields()[static_cast<std::size_t>(f.code)].length + 3;
  key_.assign(std::max<std::size_t>(widths, 12), '\0');
  keys_.reserve(data.record_count());
}

void KeyOrderBuilder::add(std::uint32_t r) {
  if (!short_) return;
  char* key = key_.data();
  const std::size_t len = text::unit_article_key(data_.raw(r, f_.dv), data_.raw(r, f_.code), key);
  if (len > 12 || std::find(key, key + len, '\0') != key + len) {
    // A long key: the order of texts, from the records once more.
    short_ = false;
    keys_ = {};
    return;
  }
  const auto lo = len > 8 ? big_endian(key + 8, len - 8) >> 32 : 0;
  keys_.push_back({big_endian(key, len), static_cast<std::uint32_t>(lo), r});
}

std::vector<std::uint32_t> KeyOrderBuilder::order() {
  if (!short_) return any_key_order(data_, f_);
  sort_by_bytes(keys_.data(), keys_.size(), 0);
  std::vector<std::uint32_t> order(keys_.size());
  for (std::size_t i = 0; i < keys_.size(); ++i) order[i] = keys_[i].recno;
  keys_ = {};
  return order;
}

}  // namespace th::checking
