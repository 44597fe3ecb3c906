// What a write tells the watch of a table: the records it changes, with their
// bytes before and after.
#include <algorithm>

#include "platform/dbf/table_impl.h"

namespace th::dbf {

TableChange Table::Impl::change_of(std::uint32_t first, std::uint32_t last, bool pack) const {
  TableChange change{file_count, pack ? 0 : count(), {}};
  const auto bytes_of = [&](std::uint32_t r) {
    return std::string(record(r), layout.record_length);
  };
  if (!pack) {
    for (auto it = originals.lower_bound(first); it != originals.end() && it->first <= last; ++it)
      if (std::string now = bytes_of(it->first); now != it->second)
        change.records.push_back({it->first, it->first, it->second, std::move(now)});
    for (std::uint32_t r = std::max(first, file_count + 1); r <= std::min(last, count()); ++r)
      change.records.push_back({r, r, {}, bytes_of(r)});
    return change;
  }
  // A pack keeps the records not marked, in order: their numbers close up.
  for (std::uint32_t r = 1; r <= count(); ++r) {
    const bool kept = *record(r) != '*';
    if (kept) ++change.count_after;
    const bool appended = r > file_count;
    if (appended && !kept) continue;  // never reached the file
    const auto original = originals.find(r);
    std::string before = appended                      ? std::string()
                         : original != originals.end() ? original->second
                                                       : bytes_of(r);
    std::string after = kept ? bytes_of(r) : std::string();
    if (before == after) continue;  // kept as it was, perhaps under a new number
    change.records.push_back(
        {r, kept ? change.count_after : 0, std::move(before), std::move(after)});
  }
  return change;
}

void Table::Impl::write_watched(const TableChange& change, const std::function<void()>& write) {
  if (!watch || change.records.empty()) return write();
  watch->before_write(change);
  try {
    write();
  } catch (...) {
    watch->write_failed();
    throw;
  }
  watch->after_write();
}

}  // namespace th::dbf
