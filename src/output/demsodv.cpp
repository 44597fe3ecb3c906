#include "output/demsodv.h"

#include <string>
#include <string_view>
#include <unordered_set>

#include "output/packed_key.h"
#include "platform/text/xbase_text.h"
#include "tables/open_table.h"

namespace th::output {

std::uint32_t count_units(const dbf::Table& data) {
  const int dv = data.field("dv");
  const bool narrow = data.fields()[dv].length <= kPackedKeyBytes;
  std::unordered_set<std::uint64_t> packed;
  std::uint64_t last = 0;  // no packed key is 0: it holds the length
  // Views into the table's record bytes, which outlive the set.
  std::unordered_set<std::string_view> units;
  for (std::uint32_t r = 1; r <= data.record_count(); ++r) {
    const std::string_view code = text::trim(data.raw(r, dv));
    if (code.empty()) continue;
    if (!narrow) {
      units.insert(code);
      continue;
    }
    // A unit's records mostly stand together: the set is asked only when
    // the code changes.
    const std::uint64_t key = packed_key(code);
    if (key != last) packed.insert(key);
    last = key;
  }
  return static_cast<std::uint32_t>(narrow ? packed.size() : units.size());
}

namespace {

// The first character of cap: '1', '2', '3' or another.
char level_of(const session::Context& ctx) {
  return ctx.cap.empty() ? ' ' : ctx.cap.front();
}

void set_csodv(session::Context& ctx, const dbf::Table* data) {
  ctx.csodv.clear();
  const char level = level_of(ctx);
  if (level == '1') {
    ctx.csodv = "Cấp tỉnh.";
    return;
  }
  if (level != '2' && level != '3') return;
  std::uint32_t ndv = 0;
  if (data) {
    ndv = count_units(*data);
  } else {
    ndv = count_units(tables::open_table_or_throw(ctx.fs, ctx.teph, dbf::Mode::ReadOnly));
  }
  const std::string count = std::to_string(ndv) + " ĐV huyện.";
  ctx.csodv = level == '2' ? count : "Tỉnh và " + count;
}

}  // namespace

void demsodv(session::Context& ctx) {
  set_csodv(ctx, nullptr);
}

void demsodv(session::Context& ctx, const dbf::Table& data) {
  set_csodv(ctx, &data);
}

}  // namespace th::output
