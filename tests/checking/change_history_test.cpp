// The history of changes: each kind of change leaves exactly its entries, an
// append and the password are one event each, a database that cannot be
// written stops the write with the file unchanged, and what a killed run
// left pending is settled or dropped by what its table holds.
#include "session/change_history.h"

#include <gtest/gtest.h>

#include <fstream>

#include "checking/password_check.h"
#include "entry/append_file.h"
#include "entry/backup_model.h"
#include "entry/exchange_check.h"
#include "entry/normalise.h"
#include "platform/text/tcvn3.h"
#include "platform/ui/scripted_ui.h"
#include "session/demo_workspace_fixture.h"
#include "session/history_table.h"
#include "session/khoi_tao_bien.h"
#include "support/host.h"
#include "tables/open_table.h"

namespace th::session {
namespace {

namespace fsys = std::filesystem;

// Exercises the change history over a throwaway demo workspace. A test opens a ChangeHistory in an
// inner block, changes tables through the same context while it is alive, and reads the entries
// back with read_history once the block has closed. A table opened where no ChangeHistory is alive
// stands for a change that must leave no entry, which is how starting values are set up. Entries
// come back newest first, so the expected lists run backwards from the order of the calls.
class ChangeHistoryTest : public ::testing::Test {
 protected:
  // The members are built before this body runs, so ctx already exists when the period is set.
  // Period and form number must both be in place before khoi_tao_bien, since the tests rely on
  // ctx.tepdulieu afterwards.
  ChangeHistoryTest() {
    ws.set_period("6", "2009");
    ctx.sobieu = "01A";
    khoi_tao_bien(ctx, k::chuyen, "01A");
  }

  // The entries as "recno unit/key field: old -> new", newest first.
  std::vector<std::string> entries(const history::Filter& filter = {}) const {
    auto read = read_history(ctx, filter);
    EXPECT_TRUE(read) << read.error();
    std::vector<std::string> out;
    // An event that carries no values keeps its separators, so a deletion mark reads "2 unit/key
    // Đánh dấu xóa:  -> ", with two blanks before the arrow.
    for (const auto& e : *read)
      out.push_back(std::to_string(e.recno) + " " + e.unit + "/" + e.key + " " + e.field + ": " +
                    e.old_value + " -> " + e.new_value);
    return out;
  }
  std::string unit_of(std::uint32_t r) const {
    const auto t = ws.open(ctx.tepdulieu);
    return std::string(text::trim(t.raw(r, t.field("dv"))));
  }
  // Converted from TCVN3 because the result is compared with the key of an entry, which is UTF-8.
  std::string key_of(std::uint32_t r) const {
    const auto t = ws.open(ctx.tepdulieu);
    return text::tcvn3_to_utf8(text::trim(t.raw(r, t.field("dl"))));
  }

  // Must stay declared ahead of ctx: members are initialised in order of declaration and ctx is
  // made from ws.
  testing::DemoWorkspace ws;
  Context ctx = ws.context();
  ui::ScriptedUi ui;
};

// The cases build on one another in one data file: the record removed by the last case is the one
// appended just before it, so their order cannot be changed.
TEST_F(ChangeHistoryTest, EachKindOfChangeLeavesExactlyItsEntries) {
  // Taken once before the loop; this stays right because no case touches dv or dl of record 2.
  const std::string who = unit_of(2) + "/" + key_of(2);
  struct Case {
    const char* why;
    std::function<void(Context&)> change;
  };
  const std::vector<Case> cases = {
      {"a figure typed or corrected",
       [](Context& c) {
         auto t = tables::open_table_or_throw(c.fs, c.tepdulieu);
         t.set_number(2, t.field("c1"), 77);
       }},
      {"a record marked, then unmarked, in one buffered save and one write",
       [](Context& c) {
         // The save between the two changes gives the mark a write of its own, and two entries are
         // expected although the record ends as it began.
         auto t = tables::open_table_or_throw(c.fs, c.tepdulieu, dbf::Mode::Buffered);
         t.set_deleted(2, true);
         t.save_all();
         t.set_deleted(2, false);
         t.save_all();
       }},
      {"the error codes the check writes are no one's change",
       [](Context& c) {
         auto t = tables::open_table_or_throw(c.fs, c.tepdulieu);
         t.set_number(2, t.field("loi"), 1);
       }},
      {"a record appended and keyed field by field",
       [](Context& c) {
         auto t = tables::open_table_or_throw(c.fs, c.tepdulieu);
         const auto r = t.append_blank();
         // An entry carries the record's key as it stands after that change, so keying dv, then
         // dl, then c1 gives the keys "05/", "05/12" and "05/12", after "/" for the blank record.
         t.set_text(r, t.field("dv"), "05");
         t.set_text(r, t.field("dl"), "12");
         t.set_number(r, t.field("c1"), 3);
       }},
      {"a record removed by the pack, with what it held",
       [](Context& c) {
         auto t = tables::open_table_or_throw(c.fs, c.tepdulieu, dbf::Mode::Buffered);
         // The mark is not saved by itself before the pack, and a single entry is expected: the
         // removal, whose old value lists the fields that were filled.
         t.set_deleted(t.record_count(), true);
         t.pack();
       }},
  };
  // The record count before the loop plus one is the number the append will give, and the pack
  // case then removes that same number.
  const std::string added = std::to_string(ws.open(ctx.tepdulieu).record_count() + 1);
  std::vector<std::string> all;
  // Has to be read before the first case overwrites c1 with 77, as it is the old value of that
  // entry.
  const auto c1_before = [&] {
    const auto t = ws.open(ctx.tepdulieu);
    return std::string(text::trim(t.raw(2, t.field("c1"))));
  }();
  // Each case's entries, newest first.
  const std::vector<std::vector<std::string>> expected = {
      {"2 " + who + " c1: " + c1_before + " -> 77"},
      {"2 " + who + " Bỏ đánh dấu xóa:  -> ", "2 " + who + " Đánh dấu xóa:  -> "},
      {},
      {added + " 05/12 c1:  -> 3", added + " 05/12 dl:  -> 12", added + " 05/ dv:  -> 05",
       added + " / Thêm bản ghi:  -> "},
      {added + " 05/12 Loại bỏ bản ghi: dv=05; dl=12; c1=3 -> "},
  };
  for (std::size_t i = 0; i < cases.size(); ++i) {
    {
      // A new history for each case, closed before the entries are read, so that what is compared
      // is already stored.
      ChangeHistory history(ctx, "test");
      cases[i].change(ctx);
    }
    // Putting the newer entries in front keeps the list newest first. It grows to 1, 3, 3, 7 and
    // finally 8 entries, and the whole list is compared each time, so a stray entry is reported
    // under the case that caused it.
    all.insert(all.begin(), expected[i].begin(), expected[i].end());
    EXPECT_EQ(entries(), all) << cases[i].why;
  }
}

TEST_F(ChangeHistoryTest, NormalisationRecordsEachCodeItChanges) {
  {
    // Written before any ChangeHistory is open, so planting the short code "5" adds nothing to the
    // single entry expected below.
    auto t = tables::open_table_or_throw(ctx.fs, ctx.tepdulieu);
    t.set_text(1, t.field("dv"), "5");
  }
  const std::string key = key_of(1);
  {
    ChangeHistory history(ctx, "normalise");
    entry::hople_madvmadl(ctx, ui, ctx.tepdulieu);
  }
  // The unit in the entry is already the corrected "05", while the old "5" survives as the old
  // value.
  EXPECT_EQ(entries(), (std::vector<std::string>{"1 05/" + key + " dv: 5 -> 05"}));
  auto read = read_history(ctx, {});
  EXPECT_EQ(read->front().command, "normalise");
  EXPECT_EQ(read->front().office, "05");
  EXPECT_EQ(read->front().table, ctx.tepdulieu.str());
}

TEST_F(ChangeHistoryTest, AnAppendFromAnotherFileIsOneEventNamingTheFile) {
  // The copy lies beside the workspace root, not inside it, and carries the root's name in front
  // so that copies of differently named workspaces do not collide. It has to be removed at the end
  // by hand.
  const auto copy = ws.root().parent_path() / (ws.root().filename().string() + "_H01A0609.F07");
  fsys::copy_file(ws.host(ctx.tepdulieu), copy);
  // Counted before the append enlarges the file; the copy holds the same number of records.
  const auto n = ws.open(ctx.tepdulieu).record_count();
  ui.answer_open_file(copy);
  // The answers are queued before the command runs. The cast to a reference throws if another kind
  // of dialog turns up under this name.
  ui.expect_dialog("xacnhan_bosung", [](ui::DialogModel& d) {
    dynamic_cast<entry::ExchangeConfirmModel&>(d).agree();
  });
  {
    ChangeHistory history(ctx, "append");
    entry::prg_appenfile2(ctx, ui);
  }
  auto read = read_history(ctx, {});
  // However many records the file brings, one entry is expected, not one for each record or field.
  ASSERT_EQ(read->size(), 1u);
  const auto& e = read->front();
  EXPECT_EQ(e.field, ChangeHistory::kAppendEvent);
  // The size is asked of the copy itself, which must therefore still exist here.
  EXPECT_NE(e.new_value.find(copy.filename().string() + "; " +
                             std::to_string(fsys::file_size(copy)) + " byte; SHA-256 "),
            std::string::npos)
      << e.new_value;
  EXPECT_NE(e.new_value.find("; " + std::to_string(n) + " bản ghi"), std::string::npos);
  fsys::remove(copy);
}

TEST_F(ChangeHistoryTest, RulesAndPeriodsAreRecordedAndThePasswordOnlyAsItsEvent) {
  {
    // The period table is made from its template before the history opens, so the copying is not
    // among the three entries counted below.
    ASSERT_TRUE(ctx.fs.copy_file(ctx.paths.tepkythongkemau, ctx.paths.tepkythongke));
    ChangeHistory history(ctx, "test");
    auto rules = tables::open_table_or_throw(ctx.fs, ctx.paths.psysdata / "QT1A.dbf");
    rules.set_text(1, rules.field("qui_tac"), "c1>=0");
    auto periods = tables::open_table_or_throw(ctx.fs, ctx.paths.tepkythongke);
    periods.set_text(1, periods.field("Den_Ngay"), "29");
    std::string password = "mật khẩu mới";
    ASSERT_TRUE(checking::set_system_password(ctx.fs, ctx.paths.teppassword, password));
  }
  auto read = read_history(ctx, {});
  // Newest first: the password, set last, is entry 0, the period is entry 1 and the rule is entry
  // 2.
  ASSERT_EQ(read->size(), 3u);
  EXPECT_EQ((*read)[0].field, "Đặt mật khẩu");
  // The joined values are empty only if both are, so neither the old nor the new password is in
  // the entry.
  EXPECT_EQ((*read)[0].old_value + (*read)[0].new_value, "");
  EXPECT_EQ((*read)[0].table, ctx.paths.teppassword.str());
  EXPECT_EQ((*read)[1].field, "Den_Ngay");
  EXPECT_EQ((*read)[1].new_value, "29");
  EXPECT_EQ((*read)[2].field, "qui_tac");
  EXPECT_EQ((*read)[2].new_value, "c1>=0");
  EXPECT_EQ((*read)[2].key, "1");
  const auto stored = ws.open(ctx.paths.teppassword);
  const std::string hash(text::trim(stored.raw(1, stored.field("MatKhau"))));
  // Guarantees that the 20 characters cut off below are really there, so the search looks for a
  // piece of the stored hash and not for a short or blank text.
  ASSERT_GT(hash.size(), 20u);
  // Searches the raw bytes of the database file, which also covers places that read_history would
  // not return.
  EXPECT_EQ(th::test::file_bytes(ws.host(history_file(ctx))).find(hash.substr(0, 20)),
            std::string::npos);
}

TEST_F(ChangeHistoryTest, ADatabaseThatCannotBeWrittenStopsTheWriteWithTheFileUnchanged) {
  const auto db = ws.host(history_file(ctx));
  // The temporary stream closes at the end of the statement, so the 4096 bytes, which are no
  // database, are on disk before the history opens.
  std::ofstream(db, std::ios::binary) << std::string(4096, 'x');
  const std::string before = th::test::file_bytes(ws.host(ctx.tepdulieu));
  {
    ChangeHistory history(ctx, "test");
    auto t = tables::open_table_or_throw(ctx.fs, ctx.tepdulieu);
    // Only the write stands inside the try: opening the history or the table over the damaged
    // database must not throw, or the test fails.
    try {
      t.set_number(1, t.field("c1"), 5);
      FAIL() << "the write went on";
    } catch (const dbf::Error& e) {
      EXPECT_EQ(std::string(e.what()),
                "Không ghi được lịch sử sửa đổi vào tệp C:\\huyen\\K362_09\\data\\LichSu.db "
                "(tệp bị hỏng): số liệu không được ghi, tệp dữ liệu giữ nguyên!");
    }
  }
  // Compared byte by byte after the table and the history have closed, so a late write on closing
  // would show as well.
  EXPECT_EQ(th::test::file_bytes(ws.host(ctx.tepdulieu)), before);
}

TEST_F(ChangeHistoryTest, APendingBatchIsSettledOrDroppedByWhatItsTableHolds) {
  const auto db = ws.host(history_file(ctx));
  const auto data = ws.host(ctx.tepdulieu);
  const auto t = ws.open(ctx.tepdulieu);
  // Nothing in this test changes the data file, so this record and the count stay true of it until
  // the recovery runs.
  const std::string record(t.record(1));
  {
    ChangeHistory opened(ctx, "test");  // makes the database
  }
  {
    auto store = history::Store::open(db);
    ASSERT_TRUE(store);
    history::Entry e;
    e.time = "2027-01-01 00:00:00";
    e.field = "held";
    // This batch describes the table as it is: same count, and the digest of record 1 chained onto
    // the digest of nothing. The recovery finds that its write took place and keeps the entry.
    ASSERT_TRUE(store->add_pending(
        {e}, {data, t.record_count(), {1}, history::digest_of(record, history::digest_of({}))}));
    e.field = "never written";
    // The same batch with 1 for a digest, which does not match the record: its write is taken as
    // not done and the entry is dropped.
    ASSERT_TRUE(store->add_pending({e}, {data, t.record_count(), {1}, 1}));
  }
  { ChangeHistory recovering(ctx, "test"); }
  const auto read = read_history(ctx, {});
  ASSERT_EQ(read->size(), 1u);
  EXPECT_EQ(read->front().field, "held");
  // Both batches must be gone from the pending ones, the settled as well as the dropped, or the
  // next opening would judge them again.
  EXPECT_TRUE(history::Store::open(db)->pending().empty());
}

TEST_F(ChangeHistoryTest, TheHistoryOfABackedUpFileComesAlongWhenItIsAppendedElsewhere) {
  {
    ChangeHistory history(ctx, "Cập nhật dữ liệu");
    auto t = tables::open_table_or_throw(ctx.fs, ctx.tepdulieu);
    t.set_number(3, t.field("c2"), 41);
  }
  const auto folder = th::test::make_scratch_dir("history-backup");
  // The backup runs after the history block has closed, so the entry it takes along is already
  // stored.
  ASSERT_TRUE(entry::prgluu_tep(ctx, ui, folder));
  const auto copy = folder / ctx.tepdulieu.filename();
  ASSERT_TRUE(fsys::exists(session::history_table_beside(copy)));

  // Another office's tree, where the copy is appended.
  testing::DemoWorkspace other;
  other.set_period("6", "2009");
  Context there = other.context();
  there.sobieu = "01A";
  khoi_tao_bien(there, k::chuyen, "01A");
  ui::ScriptedUi other_ui;
  other_ui.answer_open_file(copy);
  other_ui.expect_dialog("xacnhan_bosung", [](ui::DialogModel& d) {
    dynamic_cast<entry::ExchangeConfirmModel&>(d).agree();
  });
  {
    ChangeHistory history(there, "Bổ sung từ tệp khác");
    entry::prg_appenfile2(there, other_ui);
  }
  auto here = read_history(ctx, {});
  auto read = read_history(there, {});
  ASSERT_EQ(here->size(), 1u);
  // Two entries: the append itself, and the one correction that travelled in the history table
  // beside the copy.
  ASSERT_EQ(read->size(), 2u);
  // Both of one second here: newest first is then the order they were written in, reversed.
  const bool event_first = !(*read)[0].imported;
  const auto& event = (*read)[event_first ? 0 : 1];
  const auto& brought = (*read)[event_first ? 1 : 0];
  EXPECT_EQ(event.field, ChangeHistory::kAppendEvent);
  EXPECT_FALSE(event.imported);
  EXPECT_TRUE(brought.imported);
  // An imported entry keeps the command it was made under and is told apart by the suffix when
  // shown.
  EXPECT_EQ(shown_command(brought), "Cập nhật dữ liệu (nhập)");
  // The loop walks pointers to members, so a differing field fails on its own comparison. Command
  // and record number are checked separately.
  for (const auto member :
       {&history::Entry::time, &history::Entry::table, &history::Entry::unit, &history::Entry::key,
        &history::Entry::field, &history::Entry::old_value, &history::Entry::new_value})
    EXPECT_EQ(brought.*member, here->front().*member);
  // The number the record had in the file where it was corrected, not one given by the append.
  EXPECT_EQ(brought.recno, 3u);
  fsys::remove_all(folder);
}

}  // namespace
}  // namespace th::session
