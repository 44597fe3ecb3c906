#include "checking/reference_codes.h"

#include "platform/text/xbase_text.h"

namespace th::checking {

std::string_view trimmed_lower(std::string_view s, std::string& out) {
  s = text::trim(s);
  out.assign(s);
  for (char& c : out)
    if (c >= 'A' && c <= 'Z') c = static_cast<char>(c - 'A' + 'a');
  return out;
}

CodeSet CodeSet::of(const dbf::Table& table, std::string_view field, std::string_view flag_field) {
  CodeSet set;
  const int code = table.field(field);
  const int flag = flag_field.empty() ? -1 : table.field(flag_field);
  std::string buf;
  set.codes_.reserve(table.record_count());
  for (std::uint32_t r = 1; r <= table.record_count(); ++r) {
    // A look-up finds the first record of a code, so the first one's flag counts.
    set.codes_.try_emplace(std::string(trimmed_lower(table.raw(r, code), buf)),
                           flag < 0 || table.number(r, flag) != 0);
  }
  return set;
}

}  // namespace th::checking
