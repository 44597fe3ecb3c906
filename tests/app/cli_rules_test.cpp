// tonghop-cli rules and password, run as a script would run them.
#include <gtest/gtest.h>

#include <cstdio>
#include <string>

#include "checking/password_check.h"
#include "checking/rule_fixtures.h"
#include "platform/files/temporary_names.h"
#include "session/context.h"
#include "support/cli_run.h"

namespace th {
namespace {

// Runs the rules and password verbs in a temporary root and compares their exit status and output
// with fixed text. The rules cases first write data files and a rule table, then read the CSV the
// verb prints. The password cases go through a shell pipe built by the password helper, then open
// the password table from the test itself and put a typed password to the check. Each test has a
// root of its own, but the steps inside a test build on the files left by the steps before them.
TEST(CliRules, EveryRuleInStoredOrderWithItsFaultAndTheRecordsItFlags) {
  test::TempRoot root;
  const auto data =
      test::CheckWorkspace{
          "01A", {}, {{"05", "93", 0, false, {5, 1, 0}}, {"05", "104", 0, false, {1, 1, 1}}}}
          .write(root);
  // Stored as 2, 1, 0, 3, and the CSV must keep that order rather than sort by sothutu. Row 1 is
  // marked deleted, yet it is still listed and its fault told.
  test::write_rule_table(root.host("C:\\huyen\\K362_09\\SysData\\QT1A.dbf"),
                         {{2, "c1>c2"}, {1, "c3 > c99", true}, {0, "c1 >= 1, c2"}, {3, "c3>0"}});
  const auto run = test::run_cli(root.path(), {"rules", "--form", "01A"});
  EXPECT_EQ(run.status, 0) << run.err;
  EXPECT_EQ(run.err, "");
  // c1>c2 holds for 5 and 1 but not for 1 and 1, and c3>0 holds for 1 but not for 0, so each flags
  // one of the two records. A rule with a fault has it as its status and an empty count. Positions
  // count from 1: in "c3 > c99" the name c99 starts at character 6. Fields that hold a comma are
  // quoted.
  EXPECT_EQ(run.out,
            "sothutu,deleted,status,flagged,qui_tac\n"
            "2,0,ok,1,c1>c2\n"
            "1,1,Không biết trường hoặc biến: C99 (vị trí 6),,c3 > c99\n"
            "0,0,\"Thiếu toán tử trước ',' (vị trí 8)\",,\"c1 >= 1, c2\"\n"
            "3,0,ok,1,c3>0\n");

  // Without a data file the faults are those of the template, nothing is counted.
  std::filesystem::remove(data);
  test::write_templates(root);
  const auto bare = test::run_cli(root.path(), {"rules", "--form", "01A"});
  EXPECT_EQ(bare.status, 0);
  EXPECT_EQ(bare.err, "");
  // The count is empty here, not 0: no record was there to be checked.
  EXPECT_NE(bare.out.find("2,0,ok,,c1>c2\n"), std::string::npos) << bare.out;
  EXPECT_NE(bare.out.find("1,1,Không biết trường hoặc biến: C99"), std::string::npos) << bare.out;
}

TEST(CliRules, TheRelationTableAndTheErrors) {
  test::TempRoot root;
  test::CheckWorkspace{"01A", {}, {{"05", "93", 0, false, {5, 1, 0}}}, false, 34}.write(root);
  test::CheckWorkspace{"01B", {}, {{"05", "93", 0, false, {7, 1, 0}}}, false, 34}.write(root);
  const auto relation = root.host("C:\\huyen\\K362_09\\SysData\\QT1A_1B.dbf");
  test::write_rule_table(relation, {{1, "c1 > a2.c1"}});
  // One relation table serves both forms: 01B reads it here, and 01A below names the same file
  // once it is gone.
  auto run = test::run_cli(root.path(), {"rules", "--form", "01B", "--relation"});
  EXPECT_EQ(run.status, 0) << run.err;
  EXPECT_EQ(run.out, "sothutu,deleted,status,flagged,qui_tac\n1,0,ok,1,c1 > a2.c1\n");

  std::filesystem::remove(relation);
  run = test::run_cli(root.path(), {"rules", "--form", "01A", "--relation"});
  EXPECT_EQ(run.status, 1);
  EXPECT_EQ(run.err, "Không có tệp C:\\huyen\\K362_09\\SysData\\QT1A_1B.dbf!\n");
  EXPECT_EQ(test::run_cli(root.path(), {"rules", "--form", "4A"}).status, 2);
}

// tonghop-cli password with input as its standard input, or typed at a
// terminal (script gives it one).
test::CliRun password(const test::TempRoot& root, const std::string& input, bool terminal) {
  const std::string cli = test::shell_quoted(std::string(TH_BINARY_DIR) + "/tonghop-cli") +
                          " --root " + test::shell_quoted(root.path().string()) + " password";
  // The input is printf's format string, so its backslash escapes are expanded (\0 becomes a NUL
  // byte) and a percent sign would start a conversion. For script the whole command is quoted once
  // more, as -c takes it as one argument, and -e passes on its exit status. Standard error is
  // merged into out, so err stays empty.
  const std::string cmd =
      "printf " + test::shell_quoted(input) + " | " +
      (terminal ? "script -qec " + test::shell_quoted(cli) + " /dev/null" : cli) + " 2>&1";
  test::CliRun run;
  run.out = test::run_command(cmd, run.status);
  return run;
}

TEST(CliPassword, StoresOnlyTheHashOfAPasswordGivenOnceOrTypedTwice) {
  TH_SKIP_WITHOUT_LINUX_TOOLS();  // printf | script
  test::TempRoot root;
  const session::Context ctx{root.workspace()};
  EXPECT_EQ(password(root, "First one\n", false).out,
            "Không có thư mục C:\\huyen\\K362_09\\SysData!\n");
  root.host(ctx.paths.teppassword.str());  // the tree has its SysData now
  struct Case {
    const char* what;
    std::string input;
    bool terminal;
    int status;
    std::string accepted;  // a password the table accepts afterwards
  };
  // The order matters: each case runs on the table the one before it left. A refused input must
  // leave the old password in force, so "first one" is still accepted after the two empty inputs,
  // and "second" after the mismatch. The differing capitals show that case is ignored.
  const std::vector<Case> cases = {
      {"standard input", "First one\n", false, 0, "first one"},
      {"empty", "  \n", false, 1, "first one"},
      {"no line at all", "", false, 1, "first one"},
      {"typed twice", "second\nsecond\n", true, 0, "SECOND"},
      {"mismatched", "third\nthirt\n", true, 1, "second"},
      // What the password box cannot type would lock the rules away.
      {"tabs", "\tPw2\t\n", false, 1, "second"},
      {"a NUL byte", "ab\\0cd\n", false, 1, "second"},
      {"longer than the box takes", std::string(65, 'x') + "\n", false, 1, "second"},
  };
  for (const auto& c : cases) {
    const auto run = password(root, c.input, c.terminal);
    EXPECT_EQ(run.status, c.status) << c.what << ": " << run.out;
    auto t = dbf::Table::open(root.host(ctx.paths.teppassword.str()), dbf::Mode::ReadOnly);
    ASSERT_TRUE(t) << c.what;
    // Still one record after several changes: a new password replaces the old one.
    ASSERT_EQ(t->record_count(), 1u) << c.what;
    EXPECT_TRUE(tables::is_password_hash(t->raw(1, 0))) << c.what;
    std::string typed = c.accepted;
    auto accepted = checking::check_system_password(ctx.fs, ctx.paths.teppassword, typed);
    ASSERT_TRUE(accepted) << c.what;
    EXPECT_TRUE(*accepted) << c.what;
  }
}

TEST(CliPassword, ADamagedTableOrAFullDiskIsToldByTheTablesLogicalPath) {
  TH_SKIP_WITHOUT_LINUX_TOOLS();  // printf | sh
  test::TempRoot root;
  const session::Context ctx{root.workspace()};
  const auto table = root.host(ctx.paths.teppassword.str());
  const std::string log = " (chi tiết ghi trong tệp C:\\huyen\\K362_09\\data\\tonghop.log)!\n";
  {
    // A readable table whose field is numeric is reported as damaged too. The inner block closes
    // it before the program opens it.
    auto t = dbf::Table::create(table, {{"MatKhau", 'N', 10, 0}});
    ASSERT_TRUE(t);
  }
  auto run = password(root, "Pw2\n", false);
  EXPECT_EQ(run.status, 1);
  EXPECT_EQ(run.out, "Tệp C:\\huyen\\K362_09\\SysData\\PassWord.dbf bị hỏng, không đọc được" + log);

  test::write_passwords(root, {"OLD"});
  const std::string before = test::file_bytes(table);
  // The shell's limit of 0 is inherited by the program, so writing data to a regular file fails as
  // on a full disk, while the pipes still work.
  const std::string cmd = "ulimit -f 0; printf 'Pw2\\n' | " +
                          test::shell_quoted(std::string(TH_BINARY_DIR) + "/tonghop-cli") +
                          " --root " + test::shell_quoted(root.path().string()) + " password 2>&1";
  run.out = test::run_command(cmd, run.status);
  EXPECT_EQ(run.status, 1);
  EXPECT_EQ(run.out,
            "Không ghi được tệp C:\\huyen\\K362_09\\SysData\\PassWord.dbf: không còn chỗ ghi "
            "(đĩa đã đầy hoặc tệp đã tới giới hạn kích thước)" +
                log);
  EXPECT_TRUE(test::file_bytes(table) == before);
  // A failed write must leave neither a changed table nor a temporary file beside it.
  for (const auto& e : std::filesystem::directory_iterator(table.parent_path()))
    EXPECT_FALSE(files::temporary_name(e.path().filename().string())) << e.path();
}

}  // namespace
}  // namespace th
