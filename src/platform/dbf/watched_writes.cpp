// What a write tells the watch of a table: the records it changes, with their
// bytes before and after.
#include <algorithm>

#include "platform/dbf/table_impl.h"

namespace th::dbf {

std::string_view Table::Impl::file_record(std::uint32_t recno, std::string& scratch) const {
  const std::string_view now(record(recno), layout.record_length);
  if (!originals.contains(recno)) return now;
  scratch.assign(now);
  originals.restore(recno, scratch.data());
  return scratch;
}

TableChange Table::Impl::change_of(std::uint32_t first, std::uint32_t last, bool pack) const {
  const auto now = [this](std::uint32_t r) {
    return std::string_view(record(r), layout.record_length);
  };
  std::vector<TableChange::Numbers> records;
  std::string scratch;
  std::uint32_t count_after = count();
  if (!pack) {
    for (const auto r : originals.records(first, last))
      if (file_record(r, scratch) != now(r)) records.push_back({r, r});
    for (std::uint32_t r = std::max(first, file_count + 1); r <= std::min(last, count()); ++r)
      records.push_back({r, r});
  } else {
    // A pack keeps the records not marked, in order: their numbers close up.
    count_after = 0;
    for (std::uint32_t r = 1; r <= count(); ++r) {
      const bool kept = *record(r) != '*';
      if (kept) ++count_after;
      const bool appended = r > file_count;
      if (appended && !kept) continue;  // never reached the file
      // Kept as it was, perhaps under a new number.
      if (kept && !appended && file_record(r, scratch) == now(r)) continue;
      records.push_back({r, kept ? count_after : 0});
    }
  }
  return {file_count, count_after, std::move(records),
          [this](std::uint32_t r, std::string& s) { return file_record(r, s); },
          [now](std::uint32_t r, std::string&) { return now(r); }};
}

void Table::Impl::write_watched(const TableChange& change, const std::function<void()>& write) {
  if (!watch || change.empty()) return write();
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
