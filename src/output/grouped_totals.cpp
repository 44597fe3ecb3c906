#include "output/grouped_totals.h"

#include <algorithm>
#include <unordered_map>

#include "output/packed_key.h"

namespace th::output {

std::vector<CodeTotal> grouped_totals(const dbf::Table& data, int key_field,
                                      const FigureColumns& figures, const CodeOf& code_of) {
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
  std::unordered_map<std::uint64_t, int> group_of_packed;
  // Views into the table's records, which outlive the map.
  std::unordered_map<std::string_view, int> group_of_key;
  for (std::uint32_t r = 1; r <= data.record_count(); ++r) {
    const std::string_view key = data.raw(r, key_field);
    int group;
    if (narrow) {
      auto [it, fresh] = group_of_packed.try_emplace(packed_key(key), kLeftOut);
      if (fresh) it->second = group_of_new_key(r, key);
      group = it->second;
    } else {
      auto [it, fresh] = group_of_key.try_emplace(key, kLeftOut);
      if (fresh) it->second = group_of_new_key(r, key);
      group = it->second;
    }
    if (group != kLeftOut) figures.add(data, r, groups[group].sums.data());
  }
  std::sort(groups.begin(), groups.end(),
            [](const CodeTotal& a, const CodeTotal& b) { return a.code < b.code; });
  return groups;
}

}  // namespace th::output
