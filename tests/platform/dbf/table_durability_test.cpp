// A process killed at any point while it rewrites a table leaves a file that
// opens and holds either every old record or every new one.
#include <gtest/gtest.h>

#include <chrono>
#include <cstdlib>
#include <fstream>
#include <random>
#include <set>
#include <thread>

#include "platform/dbf/dbf_test_util.h"
#include "platform/dbf/table.h"
#include "support/host.h"

namespace th::dbf {
namespace {

constexpr std::uint32_t kRecords = 3000;
constexpr std::uint32_t kAdded = 500;
// Set in the environment of the child: the table it rewrites.
constexpr const char* kChildVariable = "TH_DURABILITY_TABLE";

// One cycle from a table of kRecords records of generation g: every record
// becomes g+1, kAdded records are appended and the first kAdded marked, saved
// in one rewrite; then packed. So the file is always one of three states.
// The file path + ".started" tells the parent that the child has begun.
[[noreturn]] void rewrite_forever(const std::filesystem::path& path) {
  try {
    std::ofstream(path.string() + ".started").put('1');
    for (;;) {
      auto t = Table::open(path, Mode::Buffered);
      if (!t) std::_Exit(3);
      if (t->deleted(1)) t->pack();  // the last child was killed after its save
      const double g = t->number(1, 0) + 1;
      t->replace_all(0, Value::of_number(g));
      const double next_seq = t->number(t->record_count(), 1) + 1;
      for (std::uint32_t i = 0; i < kAdded; ++i) {
        const auto r = t->append_blank();
        t->set_number(r, 0, g);
        t->set_number(r, 1, next_seq + i);
      }
      for (std::uint32_t r = 1; r <= kAdded; ++r) t->set_deleted(r, true);
      t->save_all();
      t->pack();
    }
  } catch (...) {
    std::_Exit(4);
  }
}

enum class State { Whole, Saved };

// Checks the file and tells which state it holds.
State check(const std::filesystem::path& path) {
  auto t = Table::open(path, Mode::ReadOnly);
  if (!t) throw std::runtime_error(t.error());
  const double g = t->number(1, 0);
  std::uint32_t deleted = 0;
  for (std::uint32_t r = 1; r <= t->record_count(); ++r) {
    if (t->number(r, 0) != g) throw std::runtime_error("records of two generations");
    if (r > 1 && t->number(r, 1) != t->number(r - 1, 1) + 1) throw std::runtime_error("gap");
    if (t->deleted(r)) {
      if (r > kAdded) throw std::runtime_error("mark beyond the first records");
      ++deleted;
    }
  }
  if (t->record_count() == kRecords && deleted == 0) return State::Whole;
  if (t->record_count() == kRecords + kAdded && deleted == kAdded) return State::Saved;
  throw std::runtime_error("unexpected count " + std::to_string(t->record_count()) + " with " +
                           std::to_string(deleted) + " marked");
}

// The child is this program again, running this test with kChildVariable
// set, so the kill lands in a process that is only the table engine.
TEST(TableDurability, KilledRewritesLeaveTheOldFileOrTheNewOne) {
  if (const char* table = std::getenv(kChildVariable)) rewrite_forever(table);
  test::ScratchDir dir;
  const auto path = dir / "data.dbf";
  {
    auto t = Table::create(path, {{"gen", 'N', 9}, {"seq", 'N', 9}});
    ASSERT_TRUE(t.ok()) << t.error();
    t->set_mode(Mode::Buffered);
    for (std::uint32_t r = 1; r <= kRecords; ++r) {
      t->append_blank();
      t->set_number(r, 0, 1);
      t->set_number(r, 1, r);
    }
    t->save_all();
  }
  std::mt19937 rng(12345);
  std::set<State> seen;
  double last_generation = 1;
  for (int kill = 0; kill < 150; ++kill) {
    const auto started = std::filesystem::path(path.string() + ".started");
    th::test::ChildProcess child("TableDurability.KilledRewrites*", kChildVariable, path.string());
    ASSERT_TRUE(child.started());
    // Starting a process can take long (under wine above all): the time to
    // the kill counts from the moment the child is at work.
    for (int waited = 0; !std::filesystem::exists(started) && waited < 60000; ++waited)
      std::this_thread::sleep_for(std::chrono::milliseconds(1));
    std::this_thread::sleep_for(std::chrono::microseconds(1000 + rng() % 40000));
    ASSERT_TRUE(child.kill()) << "the child ended by itself: " << child.exit_code();
    std::filesystem::remove(started);
    try {
      seen.insert(check(path));
    } catch (const std::exception& e) {
      FAIL() << "after kill " << kill << ": " << e.what();
    }
    const double g = Table::open(path)->number(1, 0);
    EXPECT_GE(g, last_generation);
    last_generation = g;
  }
  EXPECT_GT(last_generation, 10) << "the child made too little progress for the test to mean much";
  EXPECT_EQ(seen.size(), 2u) << "kills landed in one phase only";
}

}  // namespace
}  // namespace th::dbf
