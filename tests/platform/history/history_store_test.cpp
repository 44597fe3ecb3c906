// The store of the history of changes: pending batches count only once
// settled, dropped ones leave nothing, queries select and order, and a
// database that cannot be used is said so when opened.
#include "platform/history/history_store.h"

#include <gtest/gtest.h>

#include <fstream>
#include <functional>

#include "support/host.h"

namespace th::history {
namespace {

namespace fs = std::filesystem;

// Exercises a store on a database file in a scratch directory and reads its effects back through
// query() and pending(). A batch goes in with add_pending() and a proof, and is then either
// settled or dropped by the number it was given; add_settled() skips that step. The filter tests
// lean on entry() giving the same command to its entries. Stores are locals of the test bodies, so
// they are gone before the destructor removes the directory.
class HistoryStoreTest : public ::testing::Test {
 protected:
  fs::path dir = test::make_scratch_dir("history-store");
  fs::path file = dir / "LichSu.db";
  ~HistoryStoreTest() override { fs::remove_all(dir); }

  static Entry entry(std::string time, std::string table, std::string unit, std::string key,
                     std::string field = "c1") {
    Entry e;
    e.time = std::move(time);
    e.table = std::move(table);
    e.unit = std::move(unit);
    e.key = std::move(key);
    e.field = std::move(field);
    e.command = "normalise";
    return e;
  }
};

TEST_F(HistoryStoreTest, PendingEntriesCountOnlyOnceSettledAndDroppedOnesGo) {
  auto store = Store::open(file);
  ASSERT_TRUE(store) << store.error();
  const Proof proof{dir / "t.dbf", 3, {2, 3}, 42};
  auto kept = store->add_pending({entry("2027-01-02 10:00:00", "A", "05", "12")}, proof);
  auto lost = store->add_pending({entry("2027-01-02 10:00:01", "A", "05", "13")}, proof);
  ASSERT_TRUE(kept && lost);
  // An empty filter selects everything settled, so an empty result here shows that pending batches
  // are held back from queries.
  EXPECT_TRUE(store->query({}).empty());
  const auto pending = store->pending();
  ASSERT_EQ(pending.size(), 2u);
  EXPECT_EQ(pending[0].proof.recnos, (std::vector<std::uint32_t>{2, 3}));
  EXPECT_EQ(pending[0].proof.count, 3u);
  EXPECT_EQ(pending[0].proof.digest, 42u);
  ASSERT_TRUE(store->settle(*kept));
  ASSERT_TRUE(store->drop(*lost));
  const auto all = store->query({});
  ASSERT_EQ(all.size(), 1u);
  EXPECT_EQ(all[0].key, "12");
  EXPECT_TRUE(store->pending().empty());
  // A new batch never takes the number of a settled one.
  auto next = store->add_pending({entry("2027-01-02 10:00:02", "A", "05", "14")}, proof);
  ASSERT_TRUE(next);
  // The comparison is with the dropped batch: its number must not come back either, although its
  // entry is gone.
  EXPECT_GT(*next, *lost);
  EXPECT_EQ(store->query({}).size(), 1u);
}

TEST_F(HistoryStoreTest, QueriesSelectByTableUnitKeyCommandAndDayNewestFirst) {
  auto store = Store::open(file);
  ASSERT_TRUE(store);
  ASSERT_TRUE(store->add_settled({
      entry("2027-01-01 09:00:00", "C:\\huyen\\B01A_09\\Data\\H01A0609.F05", "05", "12"),
      entry("2027-01-02 09:00:00", "C:\\huyen\\B01A_09\\Data\\H01A0609.F05", "06", "12"),
      entry("2027-01-03 09:00:00", "C:\\huyen\\B01B_09\\Data\\H01B0609.F05", "05", "139a"),
      entry("2027-01-03 09:00:00", "C:\\huyen\\B01A_09\\Data\\H01A0609.F05", "05", "13"),
  }));
  // Flattens a result to day:unit/key in the order returned, so one string checks both selection
  // and order. Characters 8 and 9 of the time are the day: 2027-01-03 09:00:00 gives 03.
  const auto keys = [&](const Filter& f) {
    std::string out;
    for (const auto& e : store->query(f))
      out += e.time.substr(8, 2) + ":" + e.unit + "/" + e.key + " ";
    return out;
  };
  const auto by = [](const std::function<void(Filter&)>& set) {
    Filter f;
    set(f);
    return f;
  };
  // The two entries of day 03 have the same time; 13, added after 139a, is expected first.
  EXPECT_EQ(keys({}), "03:05/13 03:05/139a 02:06/12 01:05/12 ");
  // The prefix is in lower case while the stored paths are not, so matching must ignore case.
  EXPECT_EQ(keys(by([](Filter& f) { f.table_prefix = "c:\\huyen\\b01a_09\\"; })),
            "03:05/13 02:06/12 01:05/12 ");
  // All four tables contain this part, so it is the unit that removes 02:06/12; conditions set
  // together must all hold.
  EXPECT_EQ(keys(by([](Filter& f) {
              f.table_part = "0609.F05";
              f.unit = "05";
            })),
            "03:05/13 03:05/139a 01:05/12 ");
  EXPECT_EQ(keys(by([](Filter& f) { f.key = "12"; })), "02:06/12 01:05/12 ");
  // A bare day as both bounds must take in that whole day, here an entry of 09:00:00.
  EXPECT_EQ(keys(by([](Filter& f) { f.since = f.until = "2027-01-02"; })), "02:06/12 ");
  EXPECT_EQ(keys(by([](Filter& f) { f.command = "append"; })), "");
}

TEST_F(HistoryStoreTest, ADatabaseThatCannotBeUsedIsSaidSo) {
  {
    // The inner block closes the stream, so the bytes are on disk before the store opens the file.
    std::ofstream damaged(file, std::ios::binary);
    damaged << std::string(4096, 'x');
  }
  auto opened = Store::open(file);
  ASSERT_FALSE(opened);
  EXPECT_EQ(opened.error(), "tệp bị hỏng");
  EXPECT_FALSE(Store::open(file, false));
  fs::remove(file);
  ASSERT_TRUE(Store::open(file));
#ifndef _WIN32
  // Root may write whatever the permission bits say, so the refusal can't be provoked under that
  // user.
  if (::geteuid() != 0) {
    fs::permissions(file, fs::perms::owner_read, fs::perm_options::replace);
    auto read_only = Store::open(file);
    ASSERT_FALSE(read_only);
    EXPECT_EQ(read_only.error(), "tệp chỉ đọc, không ghi được");
    EXPECT_TRUE(Store::open(file, false));
  }
#endif
}

}  // namespace
}  // namespace th::history
