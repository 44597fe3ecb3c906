#include "output/grouped_totals.h"

#include <algorithm>
#include <unordered_map>

namespace th::output {

std::vector<CodeTotal> grouped_totals(const dbf::Table& data, int key_field,
                                      const FigureColumns& figures, const CodeOf& code_of) {
  constexpr int kLeftOut = -1;
  std::vector<CodeTotal> groups;
  std::unordered_map<std::string, int> group_of_code;
  // Keys are views into the table's records, which outlive the map; a data
  // file holds few distinct keys, so this lookup is the only per-record cost.
  std::unordered_map<std::string_view, int> group_of_key;
  for (std::uint32_t r = 1; r <= data.record_count(); ++r) {
    const std::string_view key = data.raw(r, key_field);
    auto it = group_of_key.find(key);
    if (it == group_of_key.end()) {
      int group = kLeftOut;
      if (auto code = code_of(key)) {
        auto [c, fresh] = group_of_code.try_emplace(*code, static_cast<int>(groups.size()));
        if (fresh) groups.push_back({*code, r, std::vector<std::int64_t>(figures.size(), 0)});
        group = c->second;
      }
      it = group_of_key.emplace(key, group).first;
    }
    if (it->second != kLeftOut) figures.add(data, r, groups[it->second].sums.data());
  }
  std::sort(groups.begin(), groups.end(),
            [](const CodeTotal& a, const CodeTotal& b) { return a.code < b.code; });
  return groups;
}

}  // namespace th::output
