// One writer at a time: the workspace lock between processes, and its end
// with the process that held it, however that process ends.
#include "platform/files/workspace_lock.h"

#include <gtest/gtest.h>

// fork, signals and resource limits have no Windows counterpart here.
#ifndef _WIN32
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdlib>

#include "platform/files/file_lock.h"
#include "platform/files/temporary_names.h"

namespace th::files {
namespace {
namespace fs = std::filesystem;

class WorkspaceLockTest : public ::testing::Test {
 protected:
  void SetUp() override {
    std::string dir = (fs::temp_directory_path() / "th_lock_XXXXXX").string();
    ASSERT_NE(mkdtemp(dir.data()), nullptr);
    root_ = dir;
  }
  void TearDown() override { fs::remove_all(root_); }

  // A child that takes the lock, tells the parent through a pipe and waits
  // to be killed.
  pid_t holder() {
    int ready[2];
    EXPECT_EQ(::pipe(ready), 0);
    const pid_t child = ::fork();
    if (child == 0) {
      auto lock = WorkspaceLock::acquire(root_);
      const char byte = lock ? 'y' : 'n';
      (void)!::write(ready[1], &byte, 1);
      for (;;) ::pause();
    }
    char byte = 0;
    EXPECT_EQ(::read(ready[0], &byte, 1), 1);
    EXPECT_EQ(byte, 'y');
    ::close(ready[0]);
    ::close(ready[1]);
    return child;
  }

  // Whether a lock of the file of its own, as another program takes, is free.
  bool another_could_lock() const {
    return FileLock::try_lock(WorkspaceLock::lock_file(root_), false).held();
  }

  fs::path root_;
};

TEST_F(WorkspaceLockTest, ASecondProgramIsRefusedUntilTheHolderIsKilled) {
  const pid_t child = holder();
  const auto refused = WorkspaceLock::acquire(root_);
  ASSERT_FALSE(refused.ok());
  EXPECT_EQ(refused.error(), WorkspaceLock::kBusy);
  EXPECT_FALSE(another_could_lock());
  ::kill(child, SIGKILL);
  ::waitpid(child, nullptr, 0);
  // The lock went with the process; the file it was on stays, and means nothing.
  EXPECT_TRUE(fs::exists(WorkspaceLock::lock_file(root_)));
  EXPECT_TRUE(WorkspaceLock::acquire(root_).ok());
}

TEST_F(WorkspaceLockTest, HoldsInOneProcessShareTheLockUntilTheLastGoes) {
  {
    auto outer = WorkspaceLock::acquire(root_);
    ASSERT_TRUE(outer.ok()) << outer.error();
    {
      auto inner = WorkspaceLock::acquire(root_ / "." / "");
      ASSERT_TRUE(inner.ok()) << inner.error();
    }
    // The inner hold gone, the lock is still this process's.
    EXPECT_FALSE(another_could_lock()) << "another process took a held lock";
  }
  EXPECT_TRUE(another_could_lock()) << "the lock outlived its last hold";
}

TEST_F(WorkspaceLockTest, ARootThatCannotHoldTheLockFileIsAnErrorNotBusy) {
  const auto lock = WorkspaceLock::acquire(root_ / "missing");
  ASSERT_FALSE(lock.ok());
  EXPECT_NE(lock.error(), WorkspaceLock::kBusy);
  EXPECT_NE(lock.error().find("tonghop.lock"), std::string::npos) << lock.error();
  EXPECT_FALSE(fs::exists(root_ / "missing"));
}

TEST(FileLock, TellsAFileRemovedUnderTheLock) {
  const fs::path path = fs::temp_directory_path() / ("th_file_lock_" + std::to_string(::getpid()));
  FileLock lock = FileLock::try_lock(path, true);
  ASSERT_TRUE(lock.held());
  EXPECT_TRUE(lock.still_named());
  EXPECT_FALSE(FileLock::try_lock(path, false).held());
  fs::remove(path);
  EXPECT_FALSE(lock.still_named());
  th::Status error;
  EXPECT_FALSE(FileLock::try_lock(path, false, &error).held());
  EXPECT_TRUE(error) << "a missing file is no failure when nothing is to be made";
}

TEST(ProcessRunning, KnowsThisProcessAndOneThatEnded) {
  EXPECT_TRUE(process_running(current_process_id()));
  const pid_t child = ::fork();
  if (child == 0) _exit(0);
  ::waitpid(child, nullptr, 0);
  EXPECT_FALSE(process_running(static_cast<unsigned long>(child)));
}

TEST(TemporaryName, TellsOurTemporaryFilesAndTheirProcess) {
  struct Case {
    const char* name;
    bool temporary;
    std::optional<unsigned long> pid;
  };
  const Case cases[] = {
      {"DL.dbf.tmp4242-7", true, 4242},
      {"H01A0609.F05.tmp12-0", true, 12},
      {"B01AH_DL.xls.~123456-3.tmp", true, std::nullopt},
      {"DL.dbf", false, std::nullopt},
      {"notes.tmp", false, std::nullopt},
      {"x.tmp12", false, std::nullopt},
      {"x.tmp12-", false, std::nullopt},
      {"x.tmpab-1", false, std::nullopt},
      {".tmp1-2", false, std::nullopt},
      {"x.~12.tmp", false, std::nullopt},
  };
  for (const auto& c : cases) {
    const auto got = temporary_name(c.name);
    EXPECT_EQ(got.has_value(), c.temporary) << c.name;
    if (got) {
      EXPECT_EQ(got->pid, c.pid) << c.name;
    }
  }
}

}  // namespace
}  // namespace th::files

#else
TEST(WorkspaceLock, RunOnlyWherePosixProcessesAre) {
  GTEST_SKIP() << "needs POSIX processes, signals, FIFOs or resource limits, which the Windows "
                  "build has not";
}
#endif
