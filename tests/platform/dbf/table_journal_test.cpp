// Changes written into a table file in place: a process killed while it
// writes, or a write that fails for want of room, leaves every old byte or
// every new one, and the next open puts back what a killed writer left.
#include <gtest/gtest.h>

// fork, signals and resource limits have no Windows counterpart here.
#ifndef _WIN32
#include <signal.h>
#include <sys/resource.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <random>

#include "platform/dbf/dbf_test_util.h"
#include "platform/dbf/journal.h"
#include "platform/dbf/table.h"

namespace th::dbf {
namespace {
namespace fs = std::filesystem;

// A table of n records: seq 1..n, gen 0.
fs::path numbered_table(const test::ScratchDir& dir, std::uint32_t n) {
  const auto path = dir / "data.dbf";
  auto t = Table::create(path, {{"gen", 'N', 9}, {"seq", 'N', 9}, {"pad", 'C', 40}});
  EXPECT_TRUE(t.ok()) << t.error();
  t->set_mode(Mode::Buffered);
  for (std::uint32_t r = 1; r <= n; ++r) {
    t->append_blank();
    t->set_number(r, 0, 0);
    t->set_number(r, 1, r);
  }
  t->save_all();
  return path;
}

// Runs body in a child whose files may not grow past limit bytes; the child
// is killed by the system at the write that would pass it unless
// survive_limit, where that write fails instead. Gives the child's status.
int with_file_size_limit(rlim_t limit, bool survive_limit, const std::function<int()>& body) {
  const pid_t child = ::fork();
  if (child == 0) {
    const rlimit no_core{0, 0};
    ::setrlimit(RLIMIT_CORE, &no_core);
    ::signal(SIGXFSZ, survive_limit ? SIG_IGN : SIG_DFL);
    const rlimit size{limit, limit};
    ::setrlimit(RLIMIT_FSIZE, &size);
    int code = 9;
    try {
      code = body();
    } catch (...) {
      code = 8;
    }
    _exit(code);
  }
  int status = 0;
  ::waitpid(child, &status, 0);
  return status;
}

// Appends ten records in one write-through append: more than the limit lets through.
int append_ten(const fs::path& path) {
  auto t = Table::open(path);
  auto more = Table::create(path.parent_path() / "more.dbf", {{"gen", 'N', 9}, {"seq", 'N', 9}});
  if (!t || !more) return 7;
  more->set_mode(Mode::Buffered);
  for (std::uint32_t r = 1; r <= 10; ++r) more->set_number(more->append_blank(), 1, 1000 + r);
  more->save_all();
  try {
    t->append_from(*more);
  } catch (const Error&) {
    // The table is back to what its file holds, and goes on being written.
    if (t->record_count() != 100) return 5;
    t->set_number(7, 0, 77);
    return 3;
  }
  return 0;
}

TEST(TableJournal, AWriterKilledWhileTheFileGrowsIsUndoneByTheNextOpen) {
  test::ScratchDir dir;
  const auto path = numbered_table(dir, 100);
  const std::string before = th::test::file_bytes(path);
  const int status =
      with_file_size_limit(before.size() + 100, false, [&] { return append_ten(path); });
  ASSERT_TRUE(WIFSIGNALED(status) && WTERMSIG(status) == SIGXFSZ) << status;
  ASSERT_TRUE(fs::exists(journal::path_of(path))) << "the killed write left no journal";
  ASSERT_NE(th::test::file_bytes(path), before) << "the kill came before the file changed";

  auto t = Table::open(path, Mode::ReadOnly);
  ASSERT_TRUE(t.ok()) << t.error();
  EXPECT_EQ(t->record_count(), 100u);
  EXPECT_EQ(th::test::file_bytes(path), before);
  EXPECT_FALSE(fs::exists(journal::path_of(path)));
}

TEST(TableJournal, AWriteThatFindsNoRoomLeavesTheFileAndTheTableAsTheyWere) {
  test::ScratchDir dir;
  const auto path = numbered_table(dir, 100);
  const std::string before = th::test::file_bytes(path);
  const int status =
      with_file_size_limit(before.size() + 100, true, [&] { return append_ten(path); });
  ASSERT_TRUE(WIFEXITED(status)) << status;
  ASSERT_EQ(WEXITSTATUS(status), 3) << "the append did not fail as it should";
  EXPECT_FALSE(fs::exists(journal::path_of(path)));
  auto t = Table::open(path);
  ASSERT_TRUE(t.ok()) << t.error();
  ASSERT_EQ(t->record_count(), 100u);
  EXPECT_EQ(t->number(7, 0), 77);
  EXPECT_EQ(t->number(100, 1), 100);
  // Byte for byte the old file but for record 7's figure and the header's date.
  const auto u16 = [&](std::size_t at) {
    return static_cast<unsigned char>(before[at]) | static_cast<unsigned char>(before[at + 1]) << 8;
  };
  std::string expected = before;
  expected.replace(u16(8) + 6 * u16(10) + 1, 9, "       77");
  const std::string after = th::test::file_bytes(path);
  ASSERT_EQ(after.size(), before.size());
  EXPECT_EQ(after.substr(4), expected.substr(4));
}

constexpr std::uint32_t kRecords = 20000;

// Generation g changes gen to g in record 1 and in every 40th record from
// an offset of its own, in one buffered save; every fourth generation is
// written through instead, one record at a time, in three records.
bool in_generation(std::uint32_t r, std::uint32_t g) {
  if (g % 4 == 0) return r == 1 || r == kRecords / 2 + g % 40 || r == kRecords - g % 40;
  return r == 1 || (r + g * 7) % 40 == 0;
}

[[noreturn]] void change_forever(const fs::path& path, std::uint32_t n) {
  try {
    for (;;) {
      auto t = Table::open(path, Mode::Buffered);
      if (!t) _exit(3);
      const auto g = static_cast<std::uint32_t>(t->number(1, 0)) + 1;
      if (g % 4 == 0) t->set_mode(Mode::WriteThrough);
      // Record 1 last: once it shows g, every record of g does.
      for (std::uint32_t r = n; r >= 1; --r)
        if (in_generation(r, g)) t->set_number(r, 0, g);
      t->save_all();
    }
  } catch (...) {
    _exit(4);
  }
}

TEST(TableJournal, KilledSavesOfAFewRecordsLeaveEveryOldRecordOrEveryNewOne) {
  test::ScratchDir dir;
  const auto path = numbered_table(dir, kRecords);
  std::mt19937 rng(4321);
  std::uint32_t last = 0;
  int interrupted = 0;
  for (int kill = 0; kill < 120; ++kill) {
    const pid_t child = ::fork();
    ASSERT_GE(child, 0);
    if (child == 0) change_forever(path, kRecords);
    ::usleep(2000 + rng() % 60000);
    ::kill(child, SIGKILL);
    ::waitpid(child, nullptr, 0);
    interrupted += fs::exists(journal::path_of(path));
    auto t = Table::open(path, Mode::ReadOnly);
    ASSERT_TRUE(t.ok()) << t.error();
    ASSERT_EQ(t->record_count(), kRecords);
    const auto g = static_cast<std::uint32_t>(t->number(1, 0));
    for (std::uint32_t r = 1; r <= kRecords; ++r) {
      const auto gen = static_cast<std::uint32_t>(t->number(r, 0));
      // A generation written through, record by record, may stand half done.
      const bool next_half_done = (g + 1) % 4 == 0 && gen == g + 1 && in_generation(r, g + 1);
      if (!next_half_done) {
        ASSERT_LE(gen, g) << "after kill " << kill << ": record " << r << " of a save not done";
      }
      if (in_generation(r, g)) {
        ASSERT_EQ(gen, g) << "after kill " << kill << ": record " << r << " missed its save";
      }
    }
    EXPECT_GE(g, last);
    last = g;
  }
  EXPECT_GT(last, 20u) << "the child made too little progress for the test to mean much";
  EXPECT_GT(interrupted, 0) << "no kill landed inside a write";
}

TEST(TableJournal, AFifoInTheTablesPlaceIsRefusedWithoutWaitingForAWriter) {
  test::ScratchDir dir;
  const auto fifo = dir / "H01A0609.F05";
  ASSERT_EQ(::mkfifo(fifo.c_str(), 0600), 0);
  const pid_t child = ::fork();
  if (child == 0) {
    ::alarm(10);
    const auto t = Table::open(fifo, Mode::ReadOnly);
    _exit(!t.ok() && t.error().find("not a regular file") != std::string::npos ? 0 : 1);
  }
  int status = 0;
  ::waitpid(child, &status, 0);
  ASSERT_TRUE(WIFEXITED(status)) << "the open waited on the FIFO";
  EXPECT_EQ(WEXITSTATUS(status), 0);
}

}  // namespace
}  // namespace th::dbf

#else
TEST(TableJournal, RunOnlyWherePosixProcessesAre) {
  GTEST_SKIP() << "needs POSIX processes, signals, FIFOs or resource limits, which the Windows "
                  "build has not";
}
#endif
