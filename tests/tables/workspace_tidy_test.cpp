// What killed programs left in a workspace is cleared at start-up, and what
// a live program is still writing is not.
#include "tables/workspace_tidy.h"

#include <gtest/gtest.h>

// fork, signals and resource limits have no Windows counterpart here.
#ifndef _WIN32
#include <signal.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <fstream>
#include <sstream>

#include "platform/dbf/journal.h"
#include "platform/dbf/table.h"
#include "support/host.h"

namespace th::tables {
namespace {
namespace fs = std::filesystem;

void touch(const fs::path& p) {
  fs::create_directories(p.parent_path());
  std::ofstream(p) << "x";
}

// The id of a process that has ended.
unsigned long ended_process() {
  // The parent must wait for the child: until then the ended process remains as a zombie and its
  // id still counts as in use. _exit keeps the child from running the exit handlers and flushing
  // the output buffers it inherited from the test program.
  const pid_t child = ::fork();
  if (child == 0) _exit(0);
  ::waitpid(child, nullptr, 0);
  return static_cast<unsigned long>(child);
}

// A table whose append was killed half written, its journal beside it;
// gives the table's bytes before the append.
std::string half_appended_table(const fs::path& path) {
  fs::create_directories(path.parent_path());
  {
    auto t = dbf::Table::create(path, {{"dv", 'C', 3}, {"c1", 'N', 9}});
    EXPECT_TRUE(t.ok()) << t.error();
    t->set_mode(dbf::Mode::Buffered);
    for (int i = 0; i < 50; ++i) t->append_blank();
    t->save_all();
  }
  const std::string before = th::test::file_bytes(path);
  const pid_t child = ::fork();
  if (child == 0) {
    // A record takes 13 bytes, a flag byte and fields of 3 and 9, so ten more need 130. Thirty
    // spare bytes hold only about two, and the append gets stuck partway. Writing past the limit
    // raises SIGXFSZ, whose default action kills the process; the core limit of zero keeps that
    // from leaving a dump.
    const rlimit no_core{0, 0}, size{before.size() + 30, before.size() + 30};
    ::setrlimit(RLIMIT_CORE, &no_core);
    ::signal(SIGXFSZ, SIG_DFL);
    auto t = dbf::Table::open(path);
    // The records to append are saved before the file size limit is set, so that append_from is
    // the step that meets it.
    auto more = t->copy_structure(path.parent_path() / "more.dbf");
    more->set_mode(dbf::Mode::Buffered);
    for (int i = 0; i < 10; ++i) more->append_blank();
    more->save_all();
    ::setrlimit(RLIMIT_FSIZE, &size);
    t->append_from(*more);
    // Reached only if the append was not killed; the child then exits normally and the WIFSIGNALED
    // check in the parent fails.
    _exit(0);
  }
  int status = 0;
  ::waitpid(child, &status, 0);
  EXPECT_TRUE(WIFSIGNALED(status)) << "the append was not cut short";
  // The journal must have outlived the child, or there would be nothing for the tidying to undo.
  EXPECT_TRUE(fs::exists(dbf::journal::path_of(path)));
  return before;
}

class WorkspaceTidy : public ::testing::Test {
 protected:
  void SetUp() override {
    // mkdtemp overwrites the X characters in place, so it needs this writable string, and root_
    // can be set only afterwards.
    std::string dir = (fs::temp_directory_path() / "th_tidy_XXXXXX").string();
    ASSERT_NE(mkdtemp(dir.data()), nullptr);
    root_ = dir;
  }
  void TearDown() override { fs::remove_all(root_); }
  fs::path root_;
};

TEST_F(WorkspaceTidy, UndoesUnfinishedWritesAndRemovesTheTemporariesOfEndedPrograms) {
  const fs::path data = root_ / "B01A_09" / "Data" / "H01A0609.F05";
  const std::string before = half_appended_table(data);
  const fs::path program = root_ / "K362_09" / "data";
  // The digits between "tmp" and the dash are the process id: here one that has ended, in the next
  // name that of this test program.
  const fs::path dead = program / ("DL.dbf.tmp" + std::to_string(ended_process()) + "-3");
  const fs::path live =
      program / ("Nhom.dbf.tmp" + std::to_string(static_cast<unsigned long>(::getpid())) + "-0");
  const fs::path stamped = root_ / "K362_09" / "XLS" / "B01AH_DL.xls.~123456-0.tmp";
  // Ends in .tmp but has neither form of temporary name, so it must outlast both calls.
  const fs::path other = program / "notes.tmp";
  for (const auto& p : {dead, live, stamped, other}) touch(p);

  // With false, only a temporary whose name proves its program ended may go. The table is restored
  // to its bytes before the append, and its journal disappears.
  tidy_workspace(files::Workspace(root_), false);
  EXPECT_EQ(th::test::file_bytes(data), before);
  EXPECT_FALSE(fs::exists(dbf::journal::path_of(data)));
  EXPECT_FALSE(fs::exists(dead));
  EXPECT_TRUE(fs::exists(live)) << "the file of a program that runs was removed";
  EXPECT_TRUE(fs::exists(stamped)) << "a name without process id went without the lock";
  EXPECT_TRUE(fs::exists(other));

  // With true the name without a process id goes as well, but a file whose process still runs is
  // kept even now.
  tidy_workspace(files::Workspace(root_), true);
  EXPECT_FALSE(fs::exists(stamped));
  EXPECT_TRUE(fs::exists(live));
  EXPECT_TRUE(fs::exists(other));
}

}  // namespace
}  // namespace th::tables

#else
// Keeps the suite's name in the Windows results as a skipped test instead of letting it vanish.
TEST(WorkspaceTidy, RunOnlyWherePosixProcessesAre) {
  GTEST_SKIP() << "needs POSIX processes, signals, FIFOs or resource limits, which the Windows "
                  "build has not";
}
#endif
