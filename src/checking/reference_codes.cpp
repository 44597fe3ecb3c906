#include "checking/reference_codes.h"

#include <bit>

#include "platform/text/xbase_text.h"

namespace th::checking {

std::string_view trimmed_lower(std::string_view s, std::string& out) {
  out.resize(s.size());
  out.resize(trimmed_lower(s, out.data()).size());
  return out;
}

std::string_view trimmed_lower(std::string_view s, char* out) {
  s = text::trim(s);
  for (std::size_t i = 0; i < s.size(); ++i) {
    const char c = s[i];
    out[i] = c >= 'A' && c <= 'Z' ? static_cast<char>(c - 'A' + 'a') : c;
  }
  return {out, s.size()};
}

CodeSet CodeSet::of(const dbf::Table& table, std::string_view field, std::string_view flag_field) {
  CodeSet set;
  const int code = table.field(field);
  const int flag = flag_field.empty() ? -1 : table.field(flag_field);
  std::string buf;
  for (std::uint32_t r = 1; r <= table.record_count(); ++r) {
    // A look-up finds the first record of a code, so the first one's flag counts.
    set.add(trimmed_lower(table.raw(r, code), buf), flag < 0 || table.number(r, flag) != 0);
  }
  return set;
}

namespace {

constexpr std::uint64_t kUsed = 0x80;  // a packed length is below 8

std::size_t slot_of(std::uint64_t key, std::size_t shift) {
  return static_cast<std::size_t>((key * 0x9E3779B97F4A7C15ull) >> shift);
}

}  // namespace

const bool* CodeSet::find_short(std::uint64_t packed) const {
  if (slots_.empty()) return nullptr;
  const std::uint64_t key = packed | kUsed;
  const std::size_t mask = slots_.size() - 1;
  for (std::size_t i = slot_of(key, shift_);; i = (i + 1) & mask) {
    const Slot& s = slots_[i];
    if (s.key == key) return &s.flag;
    if (s.key == 0) return nullptr;
  }
}

const bool* CodeSet::find(std::string_view code) const {
  std::uint64_t packed;
  if (text::pack_short(code, packed)) return find_short(packed);
  auto it = long_codes_.find(code);
  return it == long_codes_.end() ? nullptr : &it->second;
}

bool CodeSet::add(std::string_view code, bool flag) {
  std::uint64_t packed;
  if (!text::pack_short(code, packed)) {
    if (!long_codes_.try_emplace(std::string(code), flag).second) return false;
    ++size_;
    return true;
  }
  if (find_short(packed)) return false;
  // At most half full, so that a probe ends soon.
  if (2 * (short_count_ + 1) > slots_.size()) grow();
  const std::uint64_t key = packed | kUsed;
  const std::size_t mask = slots_.size() - 1;
  std::size_t i = slot_of(key, shift_);
  while (slots_[i].key != 0) i = (i + 1) & mask;
  slots_[i] = {key, flag};
  ++short_count_;
  ++size_;
  return true;
}

void CodeSet::grow() {
  std::vector<Slot> old = std::move(slots_);
  slots_.assign(old.empty() ? 16 : old.size() * 2, Slot{});
  shift_ = 64 - static_cast<std::size_t>(std::countr_zero(slots_.size()));
  const std::size_t mask = slots_.size() - 1;
  for (const Slot& s : old) {
    if (s.key == 0) continue;
    std::size_t i = slot_of(s.key, shift_);
    while (slots_[i].key != 0) i = (i + 1) & mask;
    slots_[i] = s;
  }
}

}  // namespace th::checking
