// What a watched table tells its watch of each write, and that a watch that
// refuses a write leaves the file and the records as they were.
#include <gtest/gtest.h>

#include "platform/dbf/dbf_test_util.h"
#include "platform/dbf/table.h"
#include "support/host.h"

namespace th::dbf {
namespace {

// A record takes 8 bytes: the deletion flag, 3 of dv and 4 of c1. So " 02    7" in the expected
// strings is a blank flag, "02 " and "   7".
const std::vector<FieldSpec> kSpec = {{"dv", 'C', 3}, {"c1", 'N', 4}};

// Each change as "recno>recno_after:before|after" of the dv and c1 bytes, the
// deletion flag first; "-" for an absent side.
struct Recorder : WriteWatch {
  std::vector<std::string> writes;
  int done = 0, failed = 0;
  bool refuse = false;
  // Notes one string for a whole write, however many records it touches: first the record counts
  // before and after, then each record the change reports. A removed record has recno_after 0 and
  // an empty after side, so it reads like "1>0:*01     |-".
  void before_write(const TableChange& change) override {
    std::string w = std::to_string(change.count_before) + "->" + std::to_string(change.count_after);
    change.each([&](const RecordChange& r) {
      w += " " + std::to_string(r.recno) + ">" + std::to_string(r.recno_after) + ":" +
           std::string(r.before.empty() ? "-" : r.before) + "|" +
           std::string(r.after.empty() ? "-" : r.after);
    });
    writes.push_back(w);
    // The throw is the refusal. It comes after the string is stored, so a refused write is still
    // noted in writes.
    if (refuse) throw Error("refused");
  }
  void after_write() override { ++done; }
  void write_failed() override { ++failed; }
};

class TableWatch : public ::testing::Test {
 protected:
  test::ScratchDir dir;
  std::filesystem::path file = dir / "t.dbf";
  std::shared_ptr<Recorder> watch = std::make_shared<Recorder>();

  // Leaves three records with dv set and c1 blank. The table made here has no watch, so none of
  // these writes reach the recorder.
  void SetUp() override {
    auto t = Table::create(file, kSpec);
    ASSERT_TRUE(t);
    for (const char* dv : {"01", "02", "03"}) t->set_text(t->append_blank(), 0, dv);
  }
  Table open(Mode mode) {
    auto t = Table::open(file, mode);
    EXPECT_TRUE(t);
    t->watch(watch);
    return std::move(t).value();
  }
};

TEST_F(TableWatch, EachWriteTellsTheRecordsItChanges) {
  struct Case {
    const char* why;
    Mode mode;
    std::function<void(Table&)> write;
    std::vector<std::string> expected;
  };
  const std::vector<Case> cases = {
      {"a field written through",
       Mode::WriteThrough,
       [](Table& t) { t.set_number(2, 1, 7); },
       {"3->3 2>2: 02     | 02    7"}},
      {"the same value again changes nothing",
       Mode::WriteThrough,
       [](Table& t) { t.set_text(2, 0, "02"); },
       {}},
      {"a record appended through",
       Mode::WriteThrough,
       [](Table& t) { t.append_blank(); },
       {"3->4 4>4:-|        "}},
      {"buffered changes in one save",
       Mode::Buffered,
       [](Table& t) {
         t.set_number(1, 1, 5);
         t.set_deleted(3, true);
         t.set_text(t.append_blank(), 0, "04");
         t.save_all();
       },
       {"3->4 1>1: 01     | 01    5 3>3: 03     |*03      4>4:-| 04     "}},
      {"fields changed out of order and twice: the file's bytes before, the last after",
       Mode::Buffered,
       [](Table& t) {
         // Record 2 goes to "08" and back to "02", so it matches the file again at the save and is
         // not told. Record 3 is told once, with the last c1 of 6, and the records come in
         // ascending order although 3 was touched first.
         t.set_number(3, 1, 5);
         t.set_text(1, 0, "09");
         t.set_number(3, 1, 6);
         t.set_text(3, 0, "07");
         t.set_text(2, 0, "08");
         t.set_text(2, 0, "02");
         t.save_all();
       },
       {"3->3 1>1: 01     | 09      3>3: 03     | 07    6"}},
      {"one field of every record",
       Mode::Buffered,
       [](Table& t) {
         // The predicate leaves record 2 out, so only 1 and 3 appear.
         t.replace_all(1, Value::of_number(4), [](std::uint32_t r) { return r != 2; });
         t.save_all();
       },
       {"3->3 1>1: 01     | 01    4 3>3: 03     | 03    4"}},
      {"a pack closes the numbers up",
       Mode::WriteThrough,
       [](Table& t) {
         // The mark is written through by itself and gives the first string; the pack gives the
         // second. Records 2 and 3 move down to 1 and 2 with their bytes unchanged, and the pack
         // does not list them.
         t.set_deleted(1, true);
         t.pack();
       },
       {"3->3 1>1: 01     |*01     ", "3->2 1>0:*01     |-"}},
      {"a zap removes all",
       Mode::WriteThrough,
       [](Table& t) { t.zap(); },
       {"3->0 1>0: 01     |- 2>0: 02     |- 3>0: 03     |-"}},
  };
  for (const auto& c : cases) {
    // Makes the file anew, because the case before changed it; the case's own table is gone at the
    // end of each round. The recorder is shared by all rounds, so its strings and its count are
    // reset too.
    SetUp();
    watch->writes.clear();
    auto t = open(c.mode);
    c.write(t);
    EXPECT_EQ(watch->writes, c.expected) << c.why;
    // Each before_write must be matched by one after_write: none for the unchanged value, two for
    // the mark and pack.
    EXPECT_EQ(watch->done, static_cast<int>(watch->writes.size())) << c.why;
    watch->done = 0;
  }
}

TEST_F(TableWatch, AWriteTheWatchRefusesLeavesFileAndRecords) {
  const std::string before = th::test::file_bytes(file);
  watch->refuse = true;
  auto t = open(Mode::WriteThrough);
  EXPECT_THROW(t.set_number(2, 1, 9), Error);
  // c1 was left blank by SetUp and a blank number reads as 0, so a 9 here would mean the refused
  // value stayed in memory.
  EXPECT_EQ(t.number(2, 1), 0);
  EXPECT_THROW(t.append_blank(), Error);
  EXPECT_EQ(t.record_count(), 3u);
  EXPECT_THROW(t.set_text(3, 0, "09"), Error);
  EXPECT_EQ(t.raw(3, 0), "03 ") << "the record as the file holds it";
  auto b = open(Mode::Buffered);
  b.set_number(1, 1, 9);
  EXPECT_THROW(b.save_all(), Error);
  // The pack is tried on a table whose save was just refused, and must be refused as well.
  EXPECT_THROW(b.pack(), Error);
  EXPECT_EQ(th::test::file_bytes(file), before);
  // A refusal comes before any writing starts, so it does not count as a failed write.
  EXPECT_EQ(watch->failed, 0);
}

}  // namespace
}  // namespace th::dbf
