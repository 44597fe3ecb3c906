/*
 * Gives each record a fixed slot of width_ bytes, the lengths of its two code fields added, and
 * writes both trimmed codes there back to back.
 */
#include "checking/rule_rows.h"

#include "checking/reference_codes.h"

namespace th::checking {

RuleRows::RuleRows(const dbf::Table& data, const DataFields& f) : data_(data), f_(f) {
  const auto& fields = data.fields();
  width_ = fields[static_cast<std::size_t>(f.dv)].length +
           fields[static_cast<std::size_t>(f.code)].length;
  bytes_.resize(kRows * width_);
  rows_.reserve(kRows);
}

// Requires full() to be false: a further slot would begin at the end of bytes_.
void RuleRows::add(std::uint32_t r) {
  char* at = bytes_.data() + rows_.size() * width_;
  const auto dv = trimmed_lower(data_.raw(r, f_.dv), at);
  const auto dl = trimmed_lower(data_.raw(r, f_.code), at + dv.size());
  rows_.push_back({r, dv, dl});
}

}  // namespace th::checking
