/*
 * Loads the error codes of a whole table and later writes back those that differ from what was
 * read.
 */
#include "checking/error_codes.h"

namespace th::checking {

ErrorCodes::ErrorCodes(const dbf::Table& data, const DataFields& fields)
    : ErrorCodes(data.record_count()) {
  for (std::uint32_t r = 1; r <= data.record_count(); ++r) read(data, fields, r);
}

std::uint32_t ErrorCodes::write(dbf::Table& data, const DataFields& fields) {
  std::uint32_t changed = 0;
  for (std::uint32_t r = 1; r < codes_.size(); ++r) {
    if (codes_[r] == read_[r]) continue;
    data.set_number(r, fields.loi, codes_[r]);
    // The written code becomes the new baseline, so a second write without changes touches
    // nothing.
    read_[r] = codes_[r];
    ++changed;
  }
  return changed;
}

}  // namespace th::checking
