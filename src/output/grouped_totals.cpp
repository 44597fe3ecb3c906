#include "output/grouped_totals.h"

#include <algorithm>
#include <unordered_map>

#include "output/packed_key.h"

namespace th::output {

std::vector<CodeTotal> grouped_totals(const dbf::Table& data, int key_field,
                                      const FigureColumns& figures, const CodeOf& code_of,
                                      const AfterBlock& after_block) {
  constexpr int kLeftOut = -1;
  std::vector<CodeTotal> groups;
  std::unordered_map<std::string, int> group_of_code;
  // The group of a stored key, found once per distinct key; a data file
  // holds few of them, so this lookup is the only per-record cost, and a key
  // narrow enough is looked up as an integer.
  const auto group_of_new_key = [&](std::uint32_t r, std::string_view key) {
    const auto code = code_of(key);
    if (!code) return kLeftOut;
    auto [c, fresh] = group_of_code.try_emplace(*code, static_cast<int>(groups.size()));
    if (fresh) groups.push_back({*code, r, std::vector<std::int64_t>(figures.size(), 0)});
    return c->second;
  };
  const bool narrow = data.fields()[key_field].length <= kPackedKeyBytes;
  PackedIndex group_of_packed;
  // Views into the table's records, which outlive the map.
  std::unordered_map<std::string_view, int> group_of_key;
  // Blocks small enough that their records are still in the cache for after_block.
  constexpr std::uint32_t kBlock = 256;
  const std::uint32_t n = data.record_count();
  for (std::uint32_t r = 1; r <= n; ++r) {
    const std::string_view key = data.raw(r, key_field);
    int group;
    if (narrow) {
      const std::uint64_t packed = packed_field(key);
      const int* known = group_of_packed.find(packed);
      if (known) {
        group = *known;
      } else {
        group = group_of_new_key(r, key);
        group_of_packed.insert(packed, group);
      }
    } else {
      auto [it, fresh] = group_of_key.try_emplace(key, kLeftOut);
      if (fresh) it->second = group_of_new_key(r, key);
      group = it->second;
    }
    if (group != kLeftOut) figures.add(data, r, groups[group].sums.data());
    if (after_block && (r % kBlock == 0 || r == n)) after_block((r - 1) / kBlock * kBlock + 1, r);
  }
  std::sort(groups.begin(), groups.end(),
            [](const CodeTotal& a, const CodeTotal& b) { return a.code < b.code; });
  return groups;
}

}  // namespace th::output
