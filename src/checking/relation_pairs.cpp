#include "checking/relation_pairs.h"

#include <algorithm>
#include <optional>
#include <string>

#include "platform/text/xbase_text.h"
#include "tables/forms.h"
#include "tables/open_table.h"

namespace th::checking {

namespace {

// The key of the relation check: the unit and the article, each trimmed,
// kept apart so that unit 1 with article 193 is not unit 11 with article 93.
std::string key_of(const dbf::Table& t, int dv, int dl, std::uint32_t r) {
  std::string key(text::trim(t.raw(r, dv)));
  key += '\0';
  key += text::trim(t.raw(r, dl));
  return key;
}

// One copy with the keys of its records, in key order.
struct Side {
  dbf::Table table;
  int dv, dl;
  std::vector<int> figures;  // c1 ... c34 as far as the file has them
  std::vector<std::string> keys;
  std::vector<std::uint32_t> order;  // records by key, equal keys in stored order

  explicit Side(dbf::Table t) : table(std::move(t)), dv(table.field("dv")), dl(table.field("dl")) {
    for (int c = 1; c <= tables::relation_forms().a2.figures; ++c)
      if (const int f = table.field_index("c" + std::to_string(c)); f >= 0) figures.push_back(f);
    keys.reserve(table.record_count());
    for (std::uint32_t r = 1; r <= table.record_count(); ++r)
      keys.push_back(key_of(table, dv, dl, r));
    order.resize(keys.size());
    for (std::uint32_t i = 0; i < order.size(); ++i) order[i] = i + 1;
    std::stable_sort(order.begin(), order.end(), [this](std::uint32_t a, std::uint32_t b) {
      return keys[a - 1] < keys[b - 1];
    });
  }
  const std::string& key(std::uint32_t r) const { return keys[r - 1]; }
  // A record of its own for a key that only the other side has: that unit
  // and article, the figures 0.
  std::uint32_t add_like(const Side& other, std::uint32_t r) {
    const auto added = table.append_blank();
    table.set_text(added, dv, text::trim(other.table.raw(r, other.dv)));
    table.set_text(added, dl, text::trim(other.table.raw(r, other.dl)));
    for (const int f : figures) table.set_number(added, f, 0);
    return added;
  }
};

// Walks both sides in key order at once: a key of both pairs each 01A record
// of it with the first 01B record of it; a key of one side gets its record
// on the other. The pairs come out in the 01A copy's key order.
void pair_up(Side& a2, Side& b, std::vector<RelationPairs::Pair>& pairs) {
  std::size_t i = 0, j = 0;
  const std::size_t na = a2.order.size(), nb = b.order.size();
  while (i < na || j < nb) {
    const std::string* ka = i < na ? &a2.key(a2.order[i]) : nullptr;
    const std::string* kb = j < nb ? &b.key(b.order[j]) : nullptr;
    if (ka && (!kb || *ka < *kb)) {  // 01A only
      const auto partner = b.add_like(a2, a2.order[i]);
      for (const std::string key = *ka; i < na && a2.key(a2.order[i]) == key; ++i)
        pairs.push_back({a2.order[i], partner});
      continue;
    }
    const std::uint32_t partner = b.order[j];
    if (!ka || *kb < *ka) {  // 01B only
      pairs.push_back({a2.add_like(b, partner), partner});
    } else {
      for (const std::string key = *ka; i < na && a2.key(a2.order[i]) == key; ++i)
        pairs.push_back({a2.order[i], partner});
    }
    for (const std::string key = *kb; j < nb && b.key(b.order[j]) == key;) ++j;
  }
}

}  // namespace

struct RelationPairs::Impl {
  std::optional<Side> a2, b;
  std::vector<Pair> pairs;
};

RelationPairs::RelationPairs(std::unique_ptr<Impl> impl) : impl_(std::move(impl)) {}
RelationPairs::RelationPairs(RelationPairs&&) noexcept = default;
RelationPairs& RelationPairs::operator=(RelationPairs&&) noexcept = default;
RelationPairs::~RelationPairs() = default;

Result<RelationPairs> RelationPairs::make(const files::Workspace& fs,
                                          const files::LogicalPath& file_01a,
                                          const files::LogicalPath& file_01b) {
  auto impl = std::make_unique<Impl>();
  try {
    // Buffered and never saved: the records the copies gain stay in memory.
    auto a2 = tables::open_table(fs, file_01a, dbf::Mode::Buffered);
    if (!a2) return Result<RelationPairs>::failure(a2.error());
    auto b = tables::open_table(fs, file_01b, dbf::Mode::Buffered);
    if (!b) return Result<RelationPairs>::failure(b.error());
    impl->a2.emplace(std::move(a2).value());
    impl->b.emplace(std::move(b).value());
    pair_up(*impl->a2, *impl->b, impl->pairs);
  } catch (const std::exception& e) {
    return Result<RelationPairs>::failure(e.what());
  }
  return RelationPairs(std::move(impl));
}

const dbf::Table& RelationPairs::a2() const {
  return impl_->a2->table;
}

const dbf::Table& RelationPairs::b() const {
  return impl_->b->table;
}

const std::vector<RelationPairs::Pair>& RelationPairs::pairs() const {
  return impl_->pairs;
}

}  // namespace th::checking
