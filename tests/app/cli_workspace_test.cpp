// How the verbs enter a workspace: one writer at a time, a root that is not
// there, and a data file that is no file.
#include <gtest/gtest.h>
#include <sys/stat.h>

#include <fstream>
#include <sstream>
#include <thread>

#include "checking/check_fixtures.h"
#include "platform/dbf/table.h"
#include "platform/files/workspace_lock.h"
#include "support/cli_run.h"
#include "support/host.h"

namespace th {
namespace {
namespace fs = std::filesystem;

const std::string kBusy = std::string(files::WorkspaceLock::kBusy) + "\n";

// Started together, the two either overlap, and the one that comes second
// is refused, or run one after the other (a slow start of a program, as under
// wine, lets the first end before the second begins): either way neither
// undoes the other's work. The refusal alone is shown by the next test.
TEST(CliWorkspace, ACheckAndANormaliseStartedTogether_NeitherUndoesTheOthersWork) {
  test::TempRoot root;
  // Unit "5" is normalised to "05"; every record breaks c1>c2. Large enough
  // that the two runs mostly overlap.
  const std::vector<test::DataRow> rows(300000, {"5", "93", 0, false, {5, 1, 0}});
  const auto path = test::CheckWorkspace{"01A", {"c1>c2"}, rows}.write(root);
  test::CliRun check, normalise;
  std::thread first([&] { check = test::run_cli(root.path(), {"check", "--form", "01A"}); });
  std::thread second([&] {
    normalise = test::run_cli(root.path(), {"normalise", "--form", "01A"});
  });
  first.join();
  second.join();

  const std::string statuses = "check: " + std::to_string(check.status) + " " + check.err +
                               "normalise: " + std::to_string(normalise.status) + " " +
                               normalise.err;
  ASSERT_TRUE((check.status == 0 || check.status == 1) &&
              (normalise.status == 0 || normalise.status == 1) &&
              check.status + normalise.status <= 1)
      << statuses;
  if (check.status + normalise.status == 1) {
    const test::CliRun& refused = check.status ? check : normalise;
    EXPECT_EQ(refused.err, kBusy);
    EXPECT_EQ(refused.out, "");
  }
  auto t = dbf::Table::open(path, dbf::Mode::ReadOnly);
  ASSERT_TRUE(t.ok()) << t.error();
  const int loi = t->field("loi");
  for (const std::uint32_t r : {1u, 150000u, 300000u}) {
    if (check.status == 0) {
      // An error (1), and a duplicate of the others (3 more).
      EXPECT_EQ(t->number(r, loi), 4) << "the check's codes are lost, record " << r;
    } else {
      EXPECT_EQ(t->number(r, loi), 0) << "the refused check changed record " << r;
    }
    if (normalise.status == 0) {
      EXPECT_EQ(t->text(r, 0), "05 ") << "the normalised codes are lost, record " << r;
    } else {
      EXPECT_EQ(t->text(r, 0), "5  ") << "the refused normalise changed record " << r;
    }
  }
}

TEST(CliWorkspace, WhileAnotherProgramWritesTheWritingVerbsAreRefusedAndReadersGoOn) {
  test::TempRoot root;
  const auto path =
      test::CheckWorkspace{"01A", {"c1>c2"}, {{"5", "93", 0, false, {5, 1, 0}}}}.write(root);
  const auto lock = files::WorkspaceLock::acquire(root.path());
  ASSERT_TRUE(lock.ok()) << lock.error();
  const std::string before = th::test::file_bytes(path);
  for (const std::string verb : {"check", "normalise", "listing"}) {
    const auto run = test::run_cli(root.path(), {verb, "--form", "01A"});
    EXPECT_EQ(run.status, 1) << verb;
    EXPECT_EQ(run.err, kBusy) << verb;
  }
  EXPECT_EQ(th::test::file_bytes(path), before);
  const auto dump = test::run_cli({"dbf", path.string()});
  EXPECT_EQ(dump.status, 0) << dump.err;
  EXPECT_NE(dump.out.find("0,5,93,5,1,0,0"), std::string::npos) << dump.out;
  EXPECT_EQ(test::run_cli(root.path(), {"paths", "--form", "01A"}).status, 0);
}

TEST(CliWorkspace, ARootThatIsNotThereIsNamedOnceAndNothingIsMade) {
  test::TempRoot parent;
  const fs::path missing = parent.path() / "huyen-typo";
  for (const std::vector<std::string>& words :
       {std::vector<std::string>{"select", "--form", "01A", "--month", "6", "--year", "2009"},
        {"check", "--form", "01A"},
        {"totals", "--form", "01A", "--by", "article"},
        {"paths", "--form", "01A"}}) {
    const auto run = test::run_cli(missing, words);
    EXPECT_EQ(run.status, 1) << words[0];
    EXPECT_EQ(run.err, "Không có thư mục: " + missing.string() + "!\n") << words[0];
    EXPECT_FALSE(fs::exists(missing)) << words[0] << " made the root";
  }
}

TEST(CliWorkspace, AFifoAtTheDataFilesPathEndsTheVerbAtOnce) {
#ifdef _WIN32
  GTEST_SKIP() << "needs POSIX processes, signals, FIFOs or resource limits, which the Windows "
                  "build has not";
#else
  test::TempRoot root;
  const auto path = test::CheckWorkspace{"01A", {"c1>c2"}, {}, true}.write(root);
  ASSERT_EQ(::mkfifo(path.c_str(), 0600), 0);
  // timeout ends a verb that waits for a writer of the FIFO.
  for (const std::string verb : {"check", "normalise", "listing"}) {
    const auto run =
        test::run_cli({"--root", root.path().string(), verb, "--form", "01A"}, "timeout 20");
    EXPECT_EQ(run.status, 1) << verb << ": " << run.err;
    EXPECT_EQ(run.err, "Tệp C:\\huyen\\B01A_09\\Data\\H01A0609.F05 bị hỏng hoặc không đọc được!\n")
        << verb;
  }
#endif
}

TEST(CliWorkspace, AReadOnlyWorkspaceIsToldByTheLockFilesLogicalPath) {
  TH_SKIP_WITHOUT_LINUX_TOOLS();
  // A read-only mount of the workspace, in a mount namespace of its own.
  int status = -1;
  test::run_command("unshare -m true 2>/dev/null", status);
  if (status != 0) GTEST_SKIP() << "no mount namespace can be made here";
  const fs::path root = test::make_scratch_dir("th_cli_readonly");
  ASSERT_EQ(test::run_cli(root, {"init-demo"}).status, 0);
  fs::remove(root / "tonghop.lock");
  const std::string quoted = test::shell_quoted(root.string());
  const std::string out = test::run_command(
      "unshare -m sh -c " +
          test::shell_quoted("mount --bind " + quoted + " " + quoted +
                             " && mount -o remount,bind,ro " + quoted + " && exec " +
                             test::shell_quoted(test::cli_program().string()) + " --root " +
                             quoted + " check --form 01A") +
          " 2>&1",
      status);
  fs::remove_all(root);
  if (out.find("mount:") != std::string::npos) GTEST_SKIP() << out;
  EXPECT_EQ(status, 1);
  EXPECT_EQ(out,
            "Không ghi được tệp C:\\huyen\\tonghop.lock: thư mục C:\\huyen chỉ cho đọc, không "
            "cho ghi (chi tiết ghi trong tệp C:\\huyen\\K362_09\\data\\tonghop.log)!\n");
}

}  // namespace
}  // namespace th
