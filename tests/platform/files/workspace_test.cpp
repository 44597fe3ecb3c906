/*
 * Checks how logical paths under C:\huyen are turned into host paths below a scratch root, and the
 * file operations built on that step. Most tests lay out real files, make a Workspace on the root,
 * act through logical paths and then look at the disk directly, so a wrong answer from the
 * workspace can't hide itself. The recurring rule is that components already on disk are found in
 * any case and keep their spelling there, while missing ones keep the spelling given. The last two
 * tests need no files: one works on the process environment and restores it, the other on path
 * text alone.
 */
#include "platform/files/workspace.h"

#include <gtest/gtest.h>
#include <sys/stat.h>
#ifndef _WIN32
#include <sys/wait.h>
#endif
#include <unistd.h>

#include <cstdlib>
#include <fstream>
#include <set>
#include <sstream>

#include "support/host.h"

namespace th::files {
namespace {
namespace fs = std::filesystem;

// A scratch workspace root, removed after the test.
class WorkspaceTest : public ::testing::Test {
 protected:
  void SetUp() override { root_ = test::make_scratch_dir("th_workspace_"); }
  void TearDown() override { fs::remove_all(root_); }

  // A file under the root, spelt as the host holds it.
  void touch(const fs::path& relative, const std::string& content = "x") {
    // An output stream creates no directories, so the parents are made first. An existing file is
    // overwritten.
    fs::create_directories((root_ / relative).parent_path());
    std::ofstream(root_ / relative, std::ios::binary) << content;
  }
  std::string read(const fs::path& host) { return th::test::file_bytes(host); }
  // Whether the file system under the root matches names without regard to
  // case (NTFS, and wine over any file system), where no two entries can
  // differ in case only.
  bool folds_case() {
    // Tries a real file instead of asking for the platform, since the answer belongs to the file
    // system. The probe is removed again so that it doesn't turn up in later listings.
    touch("probe");
    const bool folds = fs::exists(root_ / "PROBE");
    fs::remove(root_ / "probe");
    return folds;
  }
  // The names directly inside dir, folders included. Comparing the whole set shows a leftover or a
  // duplicate in another case as well as a missing file.
  std::set<std::string> names(const fs::path& dir) {
    std::set<std::string> out;
    for (const auto& e : fs::directory_iterator(dir)) out.insert(e.path().filename().string());
    return out;
  }

  fs::path root_;
};

TEST_F(WorkspaceTest, ExistingComponentsAreFoundWithoutRegardToCase) {
  touch("K362_09/SYSDATA/qt1a.DBF");
  Workspace ws(root_);
  // Besides case, the spellings vary in forward slashes, a doubled backslash and a "." component,
  // all of which must lead to the same file.
  for (const char* logical :
       {"C:\\huyen\\K362_09\\SysData\\QT1A.dbf", "c:/HUYEN/k362_09/sysdata/qt1a.dbf",
        "C:\\huyen\\\\K362_09\\.\\SysData\\QT1A.dbf"}) {
    auto host = ws.host(LogicalPath(logical));
    ASSERT_TRUE(host.ok()) << logical << ": " << host.error();
    EXPECT_EQ(*host, root_ / "K362_09" / "SYSDATA" / "qt1a.DBF") << logical;
    EXPECT_TRUE(ws.exists(LogicalPath(logical)));
  }
  // The root itself is a valid path with no components below it.
  EXPECT_EQ(*ws.host(LogicalPath("C:\\huyen")), root_);
}

TEST_F(WorkspaceTest, TheExactSpellingWinsOverAnotherCase) {
  if (folds_case()) GTEST_SKIP() << "the file system here cannot hold data/ and Data/ side by side";
  touch("data/a.dbf");
  touch("Data/a.dbf");
  touch("DATA/b.dbf");
  Workspace ws(root_);
  // All three folders match without regard to case, so the exact match must be tried first.
  EXPECT_EQ(*ws.host(LogicalPath("C:\\huyen\\Data\\a.dbf")), root_ / "Data" / "a.dbf");
  // Neither spelling given: the first by name, whatever the directory order.
  EXPECT_EQ(*ws.host(LogicalPath("C:\\huyen\\dATA")), root_ / "DATA");
}

TEST_F(WorkspaceTest, MissingComponentsKeepTheSpellingGiven) {
  touch("K362_09/SYSDATA/qt1a.DBF");
  Workspace ws(root_);
  // The two kinds mix in one path: the folder SYSDATA is found on disk, and only the missing file
  // name is taken as given.
  EXPECT_EQ(*ws.host(LogicalPath("C:\\huyen\\K362_09\\SysData\\DotTKnay.dbf")),
            root_ / "K362_09" / "SYSDATA" / "DotTKnay.dbf");
  EXPECT_EQ(*ws.host(LogicalPath("C:\\huyen\\B01A_09\\Data\\H01A0609.F05")),
            root_ / "B01A_09" / "Data" / "H01A0609.F05");
  // Asking for a host path creates nothing; only make_dirs does.
  EXPECT_FALSE(ws.exists(LogicalPath("C:\\huyen\\B01A_09\\Data")));
  ASSERT_TRUE(ws.make_dirs(LogicalPath("C:\\huyen\\B01A_09\\Data")).ok());
  EXPECT_TRUE(fs::is_directory(root_ / "B01A_09" / "Data"));
  EXPECT_TRUE(ws.make_dirs(LogicalPath("C:\\huyen\\b01a_09\\DATA")).ok());  // already there
  // Asking for DATA must find Data, not make a second folder beside it.
  EXPECT_EQ(names(root_ / "B01A_09"), std::set<std::string>{"Data"});
}

// The depth is followed component by component: K362_09 goes down to 1, the first ".." back to 0
// and the second below the root, which is refused. The root must match as a whole component, so
// C:\huyenX is foreign, and a drive inside a later component is invalid.
TEST_F(WorkspaceTest, PathsOutsideTheRootAreRefused) {
  touch("chung_09/User.dbf");
  Workspace ws(root_);
  const struct {
    const char* path;
    const char* says;
  } refused[] = {
      {"C:\\huyen\\..\\etc\\passwd", "ra ngoài"},
      {"C:\\huyen\\K362_09\\..\\..\\huyen2\\x", "ra ngoài"},
      {"C:\\huyen\\a\\..\\..", "ra ngoài"},
      {"D:\\huyen\\x.dbf", "không thuộc"},
      {"C:\\huyenX\\x.dbf", "không thuộc"},
      {"huyen\\x.dbf", "không thuộc"},
      {"/etc/passwd", "không thuộc"},
      {"", "không thuộc"},
      {"C:\\huyen\\x\\C:y", "không hợp lệ"},
  };
  for (const auto& c : refused) {
    auto host = ws.host(LogicalPath(c.path));
    ASSERT_FALSE(host.ok()) << c.path;
    // The message must give the reason and the path as it was asked for.
    EXPECT_NE(host.error().find(c.says), std::string::npos) << host.error();
    EXPECT_NE(host.error().find(c.path), std::string::npos) << host.error();
    // The same refusal comes out in three ways: host returns an error, exists answers false and
    // host_or_throw throws.
    EXPECT_FALSE(ws.exists(LogicalPath(c.path)));
    EXPECT_THROW(ws.host_or_throw(LogicalPath(c.path)), std::runtime_error);
  }
  // Going down again before going up stays inside.
  EXPECT_EQ(*ws.host(LogicalPath("C:\\huyen\\K362_09\\..\\CHUNG_09\\user.DBF")),
            root_ / "chung_09" / "User.dbf");
}

// The pattern must cover the whole name, so d.idx.bak stays. Folders stay even when their name
// matches, as sub.idx does, and other folders are not entered.
TEST_F(WorkspaceTest, EraseMatchingTakesEveryFileOfThePatternWithoutRegardToCase) {
  for (const char* f : {"a.IDX", "b.idx", "c.dbf", "d.idx.bak", "e.Idx"})
    touch(fs::path("data") / f);
  fs::create_directories(root_ / "data" / "sub.idx");
  touch("other/f.idx");
  Workspace ws(root_);
  ws.erase_matching(LogicalPath("C:\\huyen\\DATA"), "*.idx");
  EXPECT_EQ(names(root_ / "data"), (std::set<std::string>{"c.dbf", "d.idx.bak", "sub.idx"}));
  EXPECT_TRUE(fs::exists(root_ / "other" / "f.idx"));
  // ? stands for one character, so this takes c.dbf alone.
  ws.erase_matching(LogicalPath("C:\\huyen\\data"), "?.DBF");
  EXPECT_EQ(names(root_ / "data"), (std::set<std::string>{"d.idx.bak", "sub.idx"}));
  ws.erase_matching(LogicalPath("C:\\huyen\\missing"), "*");  // nothing to do
}

// A missing file or folder is no error, so callers may erase without looking first. A path outside
// the root still throws: silence covers absence, not a wrong path.
TEST_F(WorkspaceTest, EraseIsSilentWhenTheFileIsMissing) {
  touch("data/Tam.dbf");
  Workspace ws(root_);
  ws.erase(LogicalPath("C:\\huyen\\data\\TAM.DBF"));
  EXPECT_FALSE(fs::exists(root_ / "data" / "Tam.dbf"));
  EXPECT_NO_THROW(ws.erase(LogicalPath("C:\\huyen\\data\\TAM.DBF")));
  EXPECT_NO_THROW(ws.erase(LogicalPath("C:\\huyen\\nowhere\\x.dbf")));
  EXPECT_THROW(ws.erase(LogicalPath("C:\\huyen\\..\\x.dbf")), std::runtime_error);
}

TEST_F(WorkspaceTest, CopyReplacesTheTargetAndLeavesNoTemporaryFile) {
  touch("SysData/KyThongKe.dbf", "new period table");
  touch("data/kythongke.DBF", "old");
  Workspace ws(root_);
  ASSERT_TRUE(ws.copy_file(LogicalPath("C:\\huyen\\SysData\\KyThongKe.dbf"),
                           LogicalPath("C:\\huyen\\data\\KyThongKe.dbf"))
                  .ok());
  // The copy goes into the file found in another case and keeps that file's name; a second
  // KyThongKe.dbf beside it would leave two candidates for later lookups.
  EXPECT_EQ(read(root_ / "data" / "kythongke.DBF"), "new period table");
  EXPECT_EQ(names(root_ / "data"), std::set<std::string>{"kythongke.DBF"});

  const Status missing = ws.copy_file(LogicalPath("C:\\huyen\\SysData\\None.dbf"),
                                      LogicalPath("C:\\huyen\\data\\None.dbf"));
  ASSERT_FALSE(missing.ok());
  // The error names the logical path, not the host's.
  EXPECT_NE(missing.error.find("C:\\huyen\\SysData\\None.dbf"), std::string::npos);
  // A copy doesn't create the target's folder.
  EXPECT_FALSE(ws.copy_file(LogicalPath("C:\\huyen\\SysData\\KyThongKe.dbf"),
                            LogicalPath("C:\\huyen\\nodir\\x.dbf"))
                   .ok());
  EXPECT_EQ(names(root_ / "data"), std::set<std::string>{"kythongke.DBF"});
}

TEST_F(WorkspaceTest, CopyOfAFifoIsRefusedWithoutWaitingForAWriter) {
#ifdef _WIN32
  GTEST_SKIP() << "needs POSIX processes, signals, FIFOs or resource limits, which the Windows "
                  "build has not";
#else
  fs::create_directories(root_ / "data");
  ASSERT_EQ(::mkfifo((root_ / "data" / "H01A0609.F05").c_str(), 0600), 0);
  // Opening a FIFO for reading normally blocks until a writer comes, so the copy runs in a child
  // that can be lost without hanging the test program.
  const pid_t child = ::fork();
  if (child == 0) {
    ::alarm(10);
    // If the copy blocks, the alarm ends the child by signal after ten seconds and WIFEXITED is
    // false in the parent. Otherwise exit code 0 means it was refused for the right reason. _exit
    // skips the exit handlers inherited from the test program.
    const Status copied = Workspace(root_).copy_file(LogicalPath("C:\\huyen\\data\\H01A0609.F05"),
                                                     LogicalPath("C:\\huyen\\data\\copy.F05"));
    _exit(!copied.ok() && copied.error.find("not a regular file") != std::string::npos ? 0 : 1);
  }
  int status = 0;
  ::waitpid(child, &status, 0);
  ASSERT_TRUE(WIFEXITED(status)) << "the copy waited on the FIFO";
  EXPECT_EQ(WEXITSTATUS(status), 0);
  EXPECT_FALSE(fs::exists(root_ / "data" / "copy.F05"));
#endif
}

TEST_F(WorkspaceTest, WriteFileAtomicallyReplacesWholeFiles) {
  const fs::path file = root_ / "Cot.dbf";
  ASSERT_TRUE(write_file_atomically(file, "first").ok());
  // The length is passed because a C string would end at the zero byte; all three bytes must reach
  // the file.
  ASSERT_TRUE(write_file_atomically(file, std::string("a\0b", 3)).ok());
  EXPECT_EQ(read(file), std::string("a\0b", 3));
  // Empty content leaves an empty file and does not remove it.
  ASSERT_TRUE(write_file_atomically(file, "").ok());
  EXPECT_EQ(read(file), "");
  EXPECT_EQ(names(root_), std::set<std::string>{"Cot.dbf"});
  EXPECT_FALSE(write_file_atomically(root_ / "nodir" / "x", "x").ok());
}

TEST_F(WorkspaceTest, SearchPathIsWalkedInOrder) {
  touch("K362_09/Reports/B1A_DL.html");
  touch("chung_09/b1a_dl.HTML");
  touch("K362_09/Help/HELP.HLP");
  Workspace ws(root_);
  const LogicalPath chung("C:\\huyen\\chung_09"), reports("C:\\huyen\\K362_09\\Reports"),
      help("C:\\huyen\\K362_09\\Help");
  // The first folder doesn't exist and is simply passed over. The search gives the folder that
  // holds the file, not the file's path.
  ws.set_search_path({LogicalPath("C:\\huyen\\K362_09\\data"), chung, reports, help});
  EXPECT_EQ(ws.find_on_search_path("B1A_DL.html"), chung);
  EXPECT_EQ(ws.find_on_search_path("help.hlp"), help);
  EXPECT_EQ(ws.find_on_search_path("nen_xanh.bmp"), std::nullopt);
  EXPECT_EQ(ws.find_on_search_path("Reports"), std::nullopt);  // a directory is no file
  // A new list replaces the old one. The same file is in both folders, so the order alone decides.
  ws.set_search_path({reports, chung});
  EXPECT_EQ(ws.find_on_search_path("B1A_DL.html"), reports);
}

TEST(WorkspaceRoot, OptionThenEnvironmentThenHome) {
  const char* saved = std::getenv("TONGHOP_ROOT");
  // Copied into a string at once, because the pointer from getenv may not survive the changes to
  // the environment below.
  const std::optional<std::string> saved_value =
      saved ? std::optional<std::string>(saved) : std::nullopt;
  const fs::path option = fs::absolute("option_root"), env = fs::absolute("env_root");
  test::set_environment("TONGHOP_ROOT", env.string());
  EXPECT_EQ(Workspace::default_root(option.string()), option);
  EXPECT_EQ(Workspace::default_root(std::nullopt), env);
  test::set_environment("TONGHOP_ROOT", std::nullopt);
#ifdef _WIN32
  EXPECT_EQ(Workspace::default_root(std::nullopt), fs::path("C:\\huyen"));
#else
  EXPECT_EQ(Workspace::default_root(std::nullopt), fs::path(std::getenv("HOME")) / "huyen");
#endif
  // Puts back the earlier value, or unsets the variable if there was none, so that other tests in
  // the process see no change.
  test::set_environment("TONGHOP_ROOT", saved_value);
}

TEST(LogicalPathTest, JoinsAndSplitsAtBackslashes) {
  const LogicalPath data("C:\\huyen\\B01A_09\\Data");
  EXPECT_EQ((data / "H01A0609.F05").str(), "C:\\huyen\\B01A_09\\Data\\H01A0609.F05");
  // A backslash already at the end is not doubled when joining.
  EXPECT_EQ((LogicalPath("C:\\huyen\\") / "x").str(), "C:\\huyen\\x");
  EXPECT_EQ((data / "H01A0609.F05").filename(), "H01A0609.F05");
  EXPECT_EQ((data / "H01A0609.F05").parent(), data);
  EXPECT_EQ(LogicalPath("Tam.dbf").filename(), "Tam.dbf");
  // A bare name has no folder part, so its parent is empty, not the root.
  EXPECT_TRUE(LogicalPath("Tam.dbf").parent().empty());
}

}  // namespace
}  // namespace th::files
