#include "checking/relation_pairs.h"

#include <atomic>
#include <random>
#include <string>
#include <unordered_map>

#include "platform/text/xbase_text.h"
#include "tables/forms.h"

namespace th::checking {

namespace {

// The key of the relation: dv and dl run together, trimmed at both ends.
std::string key_of(const dbf::Table& t, int dv, int dl, std::uint32_t r) {
  std::string joined(t.raw(r, dv));
  joined += t.raw(r, dl);
  return std::string(text::trim(joined));
}

struct Side {
  dbf::Table table;
  int dv, dl;
  std::unordered_map<std::string, std::uint32_t> first;  // key -> its first record

  explicit Side(dbf::Table t) : table(std::move(t)), dv(table.field("dv")), dl(table.field("dl")) {
    for (std::uint32_t r = 1; r <= table.record_count(); ++r)
      first.emplace(key_of(table, dv, dl, r), r);
  }
  // Gives every key of other that this side lacks a record of its own.
  void complete_from(const Side& other) {
    const std::uint32_t n = other.table.record_count();
    for (std::uint32_t r = 1; r <= n; ++r) {
      auto key = key_of(other.table, other.dv, other.dl, r);
      if (first.contains(key)) continue;
      const auto added = table.append_blank();
      table.set_text(added, dv, other.table.raw(r, other.dv));
      table.set_text(added, dl, other.table.raw(r, other.dl));
      for (int c = 1; c <= tables::find_form("01A")->figures; ++c)
        if (const int f = table.field_index("c" + std::to_string(c)); f >= 0)
          table.set_number(added, f, 0);
      first.emplace(std::move(key), added);
    }
  }
};

}  // namespace

struct RelationPairs::Impl {
  std::filesystem::path dir;
  std::optional<Side> a2, b;
  std::vector<Pair> pairs;
  ~Impl() {
    a2.reset();
    b.reset();
    std::error_code ec;
    std::filesystem::remove_all(dir, ec);
  }
};

RelationPairs::RelationPairs(std::unique_ptr<Impl> impl) : impl_(std::move(impl)) {}
RelationPairs::RelationPairs(RelationPairs&&) noexcept = default;
RelationPairs& RelationPairs::operator=(RelationPairs&&) noexcept = default;
RelationPairs::~RelationPairs() = default;

Result<RelationPairs> RelationPairs::make(const files::Workspace& fs,
                                          const files::LogicalPath& file_01a,
                                          const files::LogicalPath& file_01b) {
  static std::atomic<unsigned> counter{0};
  auto impl = std::make_unique<Impl>();
  impl->dir =
      std::filesystem::temp_directory_path() /
      ("th_relation_" + std::to_string(std::random_device{}()) + "_" + std::to_string(counter++));
  try {
    std::filesystem::create_directories(impl->dir);
    auto copy = [&](const files::LogicalPath& from, const char* name) -> Result<dbf::Table> {
      const auto to = impl->dir / name;
      if (auto copied = dbf::copy_table_file(fs.host_or_throw(from), to); !copied)
        return Result<dbf::Table>::failure(copied.error);
      // Buffered: the records the copy gains stay in memory, never written.
      auto t = dbf::Table::open(to, dbf::Mode::Buffered);
      if (!t) return Result<dbf::Table>::failure(from.str() + ": " + t.error());
      return t;
    };
    auto a2 = copy(file_01a, "TamA2.dbf");
    if (!a2) return Result<RelationPairs>::failure(a2.error());
    auto b = copy(file_01b, "TamB.dbf");
    if (!b) return Result<RelationPairs>::failure(b.error());
    impl->a2.emplace(std::move(a2).value());
    impl->b.emplace(std::move(b).value());
    impl->b->complete_from(*impl->a2);
    impl->a2->complete_from(*impl->b);
    const auto& t = impl->a2->table;
    const int dv = impl->a2->dv, dl = impl->a2->dl;
    for (const auto r : dbf::order_by(t, [&](std::uint32_t r) { return key_of(t, dv, dl, r); }))
      impl->pairs.push_back({r, impl->b->first.at(key_of(t, dv, dl, r))});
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
