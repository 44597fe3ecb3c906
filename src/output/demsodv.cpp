/*
 * Counts the distinct unit codes of a data file and words the result as csodv according to the
 * level in cap. The three demsodv overloads differ in where the count comes from: the file at
 * teph, an open table or a number given by the caller. All of them end in set_csodv, which chooses
 * the text.
 */
#include "output/demsodv.h"

#include <optional>
#include <string>

#include "output/packed_key.h"
#include "platform/text/xbase_text.h"
#include "tables/open_table.h"

namespace th::output {

// narrow_ reads dv_, so dv_ must stay declared before it in the class.
UnitCount::UnitCount(const dbf::Table& data)
    : data_(data), dv_(data.field("dv")), narrow_(data.fields()[dv_].length <= kPackedKeyBytes) {}

void UnitCount::add(std::uint32_t recno) {
  const std::string_view stored = data_.raw(recno, dv_);
  if (!narrow_) {
    if (const std::string_view code = text::trim(stored); !code.empty()) units_.insert(code);
    return;
  }
  // A unit's records mostly stand together: the set is asked only when the
  // stored code changes.
  const std::uint64_t key = packed_field(stored);
  // For the stored codes A, A, B, A the second is skipped here; the last A reaches the set, which
  // holds it already, and the count stays 2.
  if (key == last_) return;
  last_ = key;
  if (const std::string_view code = text::trim(stored); !code.empty())
    packed_.insert(packed_key(code));
}

std::uint32_t UnitCount::count() const {
  return static_cast<std::uint32_t>(narrow_ ? packed_.size() : units_.size());
}

std::uint32_t count_units(const dbf::Table& data) {
  UnitCount units(data);
  for (std::uint32_t r = 1; r <= data.record_count(); ++r) units.add(r);
  return units.count();
}

namespace {

// The first character of cap: '1', '2', '3' or another.
char level_of(const session::Context& ctx) {
  return ctx.cap.empty() ? ' ' : ctx.cap.front();
}

void set_csodv(session::Context& ctx, std::optional<std::uint32_t> units) {
  // Cleared first, so that a level other than 1, 2 or 3 leaves the text empty.
  ctx.csodv.clear();
  const char level = level_of(ctx);
  if (level == '1') {
    ctx.csodv = "Cấp tỉnh.";
    return;
  }
  if (level != '2' && level != '3') return;
  const std::uint32_t ndv =
      units ? *units
            : count_units(tables::open_table_or_throw(ctx.fs, ctx.teph, dbf::Mode::ReadOnly));
  const std::string count = std::to_string(ndv) + " ĐV huyện.";
  // With 12 units, level 2 gives "12 ĐV huyện." and level 3 "Tỉnh và 12 ĐV huyện.".
  ctx.csodv = level == '2' ? count : "Tỉnh và " + count;
}

}  // namespace

void demsodv(session::Context& ctx) {
  set_csodv(ctx, std::nullopt);
}

void demsodv(session::Context& ctx, const dbf::Table& data) {
  // The count is made only at the levels that show it.
  const char level = level_of(ctx);
  // Passing no count at the other levels does not open the file, since set_csodv returns before
  // that step.
  set_csodv(ctx, level == '2' || level == '3' ? std::optional(count_units(data)) : std::nullopt);
}

void demsodv(session::Context& ctx, std::uint32_t units) {
  set_csodv(ctx, units);
}

}  // namespace th::output
