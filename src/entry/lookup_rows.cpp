/*
 * Holds lookup rows as one block of fixed-width bytes plus a list of record numbers in display
 * order. Both constructors fill the block and the order; field() then finds a row's bytes by
 * arithmetic, and the accessors trim and decode them on request. Sorting moves only the record
 * numbers, never the bytes.
 */
#include "entry/lookup_rows.h"

#include <algorithm>
#include <numeric>

#include "platform/text/tcvn3.h"
#include "platform/text/xbase_text.h"

namespace th::entry {

LookupRows::LookupRows(const dbf::Table& table, std::string_view order_field) {
  const int key = table.field(order_field);
  // The user fields in file order, hidden system fields left out.
  std::vector<int> fields;
  for (std::size_t i = 0; i < table.fields().size() && fields.size() < 2; ++i)
    if (!table.fields()[i].hidden()) fields.push_back(static_cast<int>(i));
  // A table with fewer than two visible fields gives width 0 for the missing one, so the stride
  // still matches what is copied.
  const auto width = [&](std::size_t k) {
    return k < fields.size() ? table.fields()[static_cast<std::size_t>(fields[k])].length : 0u;
  };
  code_width_ = width(0);
  name_width_ = width(1);
  const std::uint32_t n = table.record_count();
  const std::size_t stride = code_width_ + name_width_;
  bytes_.resize(std::size_t(n) * stride);
  char* at = bytes_.data();
  // Records count from 1 in the table but from 0 in bytes_ and order_, hence i + 1 in the callback
  // below.
  for (std::uint32_t r = 1; r <= n; ++r) {
    // A few bytes a field: copied by hand, ahead of the system's own fetching.
    __builtin_prefetch(table.record(std::min(r + 8, n)).data());
    const char* rec = table.record(r).data();
    for (const int f : fields) {
      const auto& field = table.fields()[static_cast<std::size_t>(f)];
      for (std::size_t k = 0; k < field.length; ++k) *at++ = rec[field.offset + k];
    }
  }
  // The order's field read from the copy where it is one of the two.
  const auto copied = std::find(fields.begin(), fields.end(), key);
  // Used only when the order field was copied; otherwise the callback reads the table itself.
  const std::size_t offset = copied == fields.begin() ? 0 : code_width_;
  order_ = text::numeric_order(n, [&](std::uint32_t i) {
    if (copied == fields.end()) return table.raw(i + 1, key);
    return std::string_view(bytes_).substr(i * stride + offset, width(copied - fields.begin()));
  });
}

LookupRows::LookupRows(const std::vector<std::pair<std::string, std::string>>& rows) {
  // The widths must be final before any byte is appended, because every record has to take the
  // same stride.
  for (const auto& [code, name] : rows) {
    code_width_ = std::max(code_width_, code.size());
    name_width_ = std::max(name_width_, name.size());
  }
  for (const auto& [code, name] : rows) {
    bytes_ += code;
    bytes_.append(code_width_ - code.size(), ' ');
    bytes_ += name;
    bytes_.append(name_width_ - name.size(), ' ');
  }
  order_.resize(rows.size());
  std::iota(order_.begin(), order_.end(), 0u);
}

// With widths 5 and 30, a row whose order_ entry is 2 has its name at 2 * 35 + 5 = 75. The view
// points into bytes_, and i must be below size().
std::string_view LookupRows::field(std::size_t i, std::size_t offset, std::size_t width) const {
  return std::string_view(bytes_).substr(order_[i] * (code_width_ + name_width_) + offset, width);
}

std::string_view LookupRows::code_bytes(std::size_t i) const {
  return text::trim(field(i, 0, code_width_));
}

std::string LookupRows::code(std::size_t i) const {
  return text::tcvn3_to_utf8(code_bytes(i));
}

std::string LookupRows::name(std::size_t i) const {
  return text::tcvn3_to_utf8(text::rtrim(field(i, code_width_, name_width_)));
}

}  // namespace th::entry
