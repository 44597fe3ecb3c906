/*
 * Collects the codes of one table column and answers whether a code is among them and with which
 * flag. trimmed_lower gives the codes their common form before they go in. add and find both let
 * pack_short choose between the packed index and the map, so a code is looked for in the one
 * container that can hold it. find compares the code as given, so callers normalise it first.
 */
#include "checking/reference_codes.h"

#include "platform/text/xbase_text.h"

namespace th::checking {

std::string_view trimmed_lower(std::string_view s, std::string& out) {
  // The untrimmed length is the most the overload below can write; the second resize cuts out to
  // what it wrote.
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

std::optional<bool> CodeSet::find(std::string_view code) const {
  std::uint64_t packed;
  if (text::pack_short(code, packed)) {
    const int* flag = short_codes_.find(packed);
    if (!flag) return std::nullopt;
    return *flag != 0;
  }
  auto it = long_codes_.find(code);
  if (it == long_codes_.end()) return std::nullopt;
  return it->second;
}

void CodeSet::add(std::string_view code, bool flag) {
  std::uint64_t packed;
  if (!text::pack_short(code, packed)) {
    long_codes_.try_emplace(std::string(code), flag);
    return;
  }
  if (!short_codes_.find(packed)) short_codes_.insert(packed, flag ? 1 : 0);
}

}  // namespace th::checking
