#pragma once
// Short codes (a unit code, an article code) packed into one integer: the
// passes over a whole data file look a code up once per record, and an
// integer hashes many times faster than a text.
#include <bit>
#include <cstdint>
#include <cstring>
#include <string_view>
#include <vector>

#include "platform/text/xbase_text.h"

namespace th::output {

/// The longest text packed_key takes.
inline constexpr std::size_t kPackedKeyBytes = 7;

/// The bytes of s (at most kPackedKeyBytes) and its length in one integer
/// (text::pack_short), so that different texts never share a key.
inline std::uint64_t packed_key(std::string_view s) {
  std::uint64_t key = 0;
  text::pack_short(s, key);
  return key;
}

/// packed_key of a stored field of at most kPackedKeyBytes, from one load
/// of a word: reads eight bytes from field.data() on, which the records of a
/// table allow (a table keeps slack past its last record).
inline std::uint64_t packed_field(std::string_view field) {
  static_assert(std::endian::native == std::endian::little);
  std::uint64_t word;
  std::memcpy(&word, field.data(), 8);
  const std::size_t n = field.size();
  return (word & ((1ull << (8 * n)) - 1)) << 8 | n;
}

/// Packed keys to whole numbers in an open-address table, for the look-ups
/// made once per record of a large file (a std::unordered_map is several
/// times slower at it).
class PackedIndex {
 public:
  /// The number stored under key, nullptr when there is none.
  const int* find(std::uint64_t key) const {
    if (slots_.empty()) return nullptr;
    for (std::size_t i = slot_of(key);; i = (i + 1) & (slots_.size() - 1)) {
      const Slot& s = slots_[i];
      if (!s.used) return nullptr;
      if (s.key == key) return &s.value;
    }
  }
  /// Stores value under key, which holds nothing yet.
  void insert(std::uint64_t key, int value) {
    // At most half full, so that a probe ends soon.
    if (2 * (count_ + 1) > slots_.size()) grow();
    place({key, value, true});
    ++count_;
  }
  std::size_t size() const { return count_; }

 private:
  struct Slot {
    std::uint64_t key = 0;
    int value = 0;
    bool used = false;
  };
  std::size_t slot_of(std::uint64_t key) const {
    return static_cast<std::size_t>((key * 0x9E3779B97F4A7C15ull) >> shift_);
  }
  void place(const Slot& slot) {
    std::size_t i = slot_of(slot.key);
    while (slots_[i].used) i = (i + 1) & (slots_.size() - 1);
    slots_[i] = slot;
  }
  void grow() {
    std::vector<Slot> old = std::move(slots_);
    slots_.assign(old.empty() ? 16 : old.size() * 2, Slot{});
    shift_ = 64 - std::countr_zero(slots_.size());
    for (const Slot& s : old)
      if (s.used) place(s);
  }
  std::vector<Slot> slots_;
  int shift_ = 64;
  std::size_t count_ = 0;
};

}  // namespace th::output
