// libFuzzer target: any bytes as a rule text, parsed, bound against two small
// tables and named values, and evaluated on every record and past the end.
// A fault of the text must come back as an error value, never a crash; over
// a batch of the records the rule must give what it gives on each alone.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <optional>
#include <string>
#include <string_view>

#include <unistd.h>

#include "platform/dbf/table.h"
#include "platform/expr/batch.h"
#include "platform/expr/expr.h"

namespace {

using namespace th;

struct World {
  std::optional<dbf::Table> kt;
  std::optional<dbf::Table> a2;
  expr::Scope scope;
  int kt_slot = -1;
  int a2_slot = -1;
};

World* world = nullptr;

dbf::Table make_table(const std::filesystem::path& path, int shift) {
  auto t = dbf::Table::create(path, {{"dv", 'C', 3, 0},
                                     {"dl", 'C', 5, 0},
                                     {"c1", 'N', 6, 0},
                                     {"c2", 'N', 8, 2},
                                     {"ok", 'L', 1, 0},
                                     {"ngay", 'D', 8, 0}});
  if (!t) std::abort();
  for (int r = 0; r < 3; ++r) {
    auto n = t->append_blank();
    t->set_text(n, 0, r == 1 ? "\xb8\xa8" : "05");
    t->set_text(n, 1, "93 ");
    t->set_number(n, 2, r * 7 + shift);
    t->set_number(n, 3, r * 0.25);
    t->set_value(n, 5, {dbf::Value::Kind::Date, r == 2 ? "        " : "20090630", 0, false});
    t->set_value(n, 4, dbf::Value::of_logical(r == 1));
  }
  return std::move(t.value());
}

}  // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***) {
  auto dir = std::filesystem::temp_directory_path() / ("expr_fuzz_" + std::to_string(getpid()));
  std::filesystem::create_directories(dir);
  static const std::filesystem::path scratch = dir;
  std::atexit([] {
    std::error_code ec;
    std::filesystem::remove_all(scratch, ec);
  });
  world = new World;
  world->kt.emplace(make_table(dir / "kt.dbf", 0));
  world->a2.emplace(make_table(dir / "a2.dbf", 3));
  world->kt_slot = world->scope.add_table("kt", *world->kt);
  world->a2_slot = world->scope.add_table("a2", *world->a2);
  world->scope.define("dv_sele1", expr::Value::of_text("05"));
  world->scope.define("dl_sele1", expr::Value::of_text("93"));
  world->scope.define("cap", expr::Value::of_text("2"));
  world->scope.define("n", expr::Value::of_number(7));
  world->scope.define("flag", expr::Value::of_logical(true));
  return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  std::string_view text(reinterpret_cast<const char*>(data), size);
  auto e = th::expr::compile(text, world->scope);
  if (!e) {
    if (e.error().empty()) std::abort();  // every fault has a message
    return 0;
  }
  for (std::uint32_t r = 0; r <= 4; ++r) {
    world->scope.go(world->kt_slot, r);
    world->scope.go(world->a2_slot, 3 - r);
    auto v = e->evaluate();
    if (!v && v.error().empty()) std::abort();
    auto t = e->test();
    if (!t && t.error().empty()) std::abort();
  }
  // The records of KT as one batch, A2 on its first record.
  world->scope.go(world->a2_slot, 1);
  th::expr::Batch batch(world->scope, world->kt_slot, {});
  for (std::uint32_t r = 1; r <= 3; ++r) batch.add(r, {});
  th::expr::Rows rows, hits, faults;
  rows.all(batch.size());
  e->test_batch(batch, rows, hits, faults);
  int h = 0, f = 0;
  for (int row = 0; row < 3; ++row) {
    world->scope.go(world->kt_slot, static_cast<std::uint32_t>(row) + 1);
    auto t = e->test();
    if (!t) {
      if (f == faults.size() || faults[f] != row) std::abort();
      if (e->fault_of(batch, row) != t.error()) std::abort();
      ++f;
      continue;
    }
    const bool hit = h < hits.size() && hits[h] == row;
    if (hit != t.value()) std::abort();
    h += hit ? 1 : 0;
  }
  if (h != hits.size() || f != faults.size()) std::abort();
  return 0;
}
