// tonghop-cli check, listing and normalise, run as a script would run them.
#include <gtest/gtest.h>

#include <sstream>
#include <string>
#include <vector>

#include "checking/check_fixtures.h"
#include "support/cli_run.h"

namespace th {
namespace {

// The words of line, split at blanks, run over the workspace at root.
test::CliRun run_cli(const test::TempRoot& root, const std::string& line) {
  std::vector<std::string> words;
  std::istringstream in(line);
  // Extraction splits at blanks and knows no quoting, so an argument that holds a blank itself
  // cannot be passed through this helper.
  for (std::string w; in >> w;) words.push_back(w);
  return test::run_cli(root.path(), words);
}

// A rule describes the error: with c1 = 5 and c2 = 1, c1>c2 holds and the second record gets code
// 1. The first loses its old 1. The third has the same default figures as the first, so its code 1
// does not come from the rule. The output has 93 before 104, which plain text order would not
// give, and recno keeps each record's place in the file.
TEST(CliCheck, PrintsEveryRecordInKeyOrderWithItsNewCode) {
  test::TempRoot root;
  const std::string d = "\xAE";  // đ in TCVN3
  const auto path =
      test::CheckWorkspace{
          "01A",
          {"c1>c2"},
          {{"05", "104", 1}, {"05", "93", 0, false, {5, 1, 0}}, {"05", "12" + d, 0}}}
          .write(root);
  const auto run = run_cli(root, "check --form 01A");
  EXPECT_EQ(run.status, 0) << run.err;
  EXPECT_EQ(run.out, "recno,dv,dl,loi\n2,05,93,1\n1,05,104,0\n3,05,12đ,1\n");
  // Codes are read back in file order, not in the order printed above.
  EXPECT_EQ(test::read_codes(path), (std::vector<int>{0, 1, 1}));
}

// Errors that stand, errors skipped and duplicates, each counted once.
TEST(CliCheck, SummaryPrintsOnlyTheCounts) {
  test::TempRoot root;
  // The codes become 0, 2, 3, 4, 1. The old 1 of the first record is cleared, the 2 of the second
  // stays and counts as skipped, and the two records 139a are duplicates. The fourth also breaks
  // the rule and gets 4 instead of 3, yet it is counted only as a duplicate, which leaves the last
  // record as the one error.
  const auto path = test::CheckWorkspace{
      "01A",
      {"c1>c2"},
      {{"05", "104", 1},
       {"05", "93", 2, false, {5, 1, 0}},
       {"05", "139a", 0},
       {"05", "139a", 0, false, {5, 1, 0}},
       {"05", "12", 0}}}.write(root);
  const auto run = run_cli(root, "check --form 01A --summary");
  EXPECT_EQ(run.status, 0) << run.err;
  EXPECT_EQ(run.out,
            "records,errors,skipped,duplicates,skip_reasons,stale_skip_reasons\n5,2,1,2,0,0\n");
  EXPECT_EQ(test::read_codes(path), (std::vector<int>{0, 2, 3, 4, 1}));
}

// Codes are printed as stored but for the blanks at their right.
TEST(CliCheck, CodesKeepTheirLeadingBlanks) {
  test::TempRoot root;
  test::CheckWorkspace{"01A", {"c1>c2"}, {{" 5", " 10", 0}}}.write(root);
  const auto run = run_cli(root, "check --form 01A");
  EXPECT_EQ(run.status, 0) << run.err;
  EXPECT_EQ(run.out, "recno,dv,dl,loi\n1, 5, 10,1\n");
}

TEST(CliCheck, Form01CPrintsTheLineNumber) {
  test::TempRoot root;
  test::CheckWorkspace{"01C", {"c1 > 9"}, {{"05", "02", 0}}}.write(root);
  const auto run = run_cli(root, "check --form 01C");
  EXPECT_EQ(run.status, 0) << run.err;
  // Form 01C has the column sttdong where the other forms print dl.
  EXPECT_EQ(run.out, "recno,dv,sttdong,loi\n1,05,02,0\n");
}

TEST(CliCheck, AMissingDataFileIsAnErrorOnStandardError) {
  test::TempRoot root;
  test::CheckWorkspace{"01B", {"c1>c2"}, {}, true}.write(root);
  for (const std::string verb : {"check", "normalise"}) {
    const auto run = run_cli(root, verb + " --form 01B");
    EXPECT_EQ(run.status, 1) << verb;
    EXPECT_EQ(run.out, "") << verb;
    // The message gives the path as the workspace knows it, under C:\huyen, and not the temporary
    // folder of the host.
    EXPECT_EQ(run.err, "Không có tệp C:\\huyen\\B01B_09\\Data\\H01B0609.F05!\n") << verb;
  }
  // An unsuitable form is a usage error with status 2, unlike the status 1 of a missing file.
  EXPECT_EQ(run_cli(root, "check --form 4A").status, 2);
}

TEST(CliNormalise, NormalisesTheFileOfTheStoredPeriod) {
  test::TempRoot root;
  const auto path = test::CheckWorkspace{"07", {}, {{"5", "0123"}}}.write(root);
  const auto run = run_cli(root, "normalise --form 07");
  EXPECT_EQ(run.status, 0) << run.err;
  auto t = dbf::Table::open(path);
  EXPECT_EQ(t->text(1, 0), "05 ");
  // On form 07 the leading zero of 0123 is dropped and the field filled with blanks to its five
  // characters, while the unit gains a zero.
  EXPECT_EQ(t->text(1, 1), "123  ");
}

TEST(CliNormalise, Form01CPadsUnitCodesAndPassesAMissingFileOverInSilence) {
  test::TempRoot root;
  const auto path = test::CheckWorkspace{"01C", {}, {{"5", "7"}}}.write(root);
  auto run = run_cli(root, "normalise --form 01C");
  EXPECT_EQ(run.status, 0) << run.err;
  auto t = dbf::Table::open(path);
  EXPECT_EQ(t->text(1, 0), "05 ");
  EXPECT_EQ(t->text(1, 1), "7  ");  // line numbers are the entry dialog's business
  // For 01C a missing file is passed over with status 0 and no output, where 01B gives a message
  // and status 1.
  std::filesystem::remove(path);
  run = run_cli(root, "normalise --form 01C");
  EXPECT_EQ(run.status, 0);
  EXPECT_EQ(run.out, "");
  EXPECT_EQ(run.err, "");
}

TEST(CliListing, PrintsTheLinesInTheViewersOrderAndKeepsTheCodes) {
  test::TempRoot root;
  // Both records 05,93 are duplicates, and the one with figures 5, 1, 0 is listed again under its
  // rule. Record 05,104 breaks both rules, but its stored code is 2, so the restricted listing
  // leaves it out. Unit a1 comes after the closing line, and not at all among duplicates.
  const auto path = test::CheckWorkspace{
      "01A",
      {"c1>c2", "c3>0"},
      {{"a1", "93", 0},
       {"05", "104", 2, false, {5, 1, 1}},
       {"05", "93", 0, false, {5, 1, 0}},
       {"05", "93", 0}}}.write(root);
  struct Case {
    std::string flags, out;
  };
  const std::string head = "cot1,cot2,cot3\n", dup = "05,93,<-- Lặp bản ghi.\n",
                    closing = "99,9999,\" Kết thúc kiểm tra sai mã, sai số liệu.\"\n";
  const std::vector<Case> cases = {
      {"", head + ",, --------  Kiểm tra mọi lỗi. --------\n" + dup + dup + "05,93,c1>c2\n" +
               "05,104,c1>c2  ;;  c3>0\n" + closing + "a1,93,Mã ĐV\n"},
      {"--restricted", head + ",, --------  Kiểm tra giới hạn bản ghi\n" + dup + dup +
                           "05,93,c1>c2\n" + closing + "a1,93,Mã ĐV\n"},
      {"--duplicates", head + ",, --------  Kiểm tra lặp bản ghi. -------\n" + dup + dup +
                           "99,9999,  Kết thúc kiểm tra Lặp bản ghi.\n"}};
  for (const auto& c : cases) {
    const auto run = run_cli(root, "listing --form 01A " + c.flags);
    EXPECT_EQ(run.status, 0) << run.err;
    EXPECT_EQ(run.out, c.out) << c.flags;
    // The listing's work table must be gone after each run.
    EXPECT_FALSE(std::filesystem::exists(path.parent_path() / "fTBaoLoi.dbf")) << c.flags;
  }
  EXPECT_EQ(test::read_codes(path), (std::vector<int>{1, 2, 4, 3}));
}

TEST(CliListing, NothingFoundIsTheViewersMessage) {
  test::TempRoot root;
  test::CheckWorkspace{"07", {"c1>c2"}, {{"05", "93", 0}}}.write(root);
  auto run = run_cli(root, "listing --form 07");
  EXPECT_EQ(run.status, 0);
  EXPECT_EQ(run.out, "");
  EXPECT_EQ(run.err, "Chúc mừng bạn: dữ liệu không có lỗi!\n");
  run = run_cli(root, "listing --form 07 --duplicates");
  EXPECT_EQ(run.out, "");
  EXPECT_EQ(run.err, "Không bị lặp, bấm Enter tiếp tục!\n");
  // The two flags exclude each other.
  EXPECT_EQ(run_cli(root, "listing --form 07 --restricted --duplicates").status, 2);
}

TEST(CliListing, Form01CShowsTheRulesFromTheir27thCharacter) {
  test::TempRoot root;
  // This prefix is exactly 26 characters long, so the part shown starts at c1>c2.
  const std::string hidden = ".NOT.EMPTY(dl_sele1) .AND.";
  test::CheckWorkspace ws{"01C", {hidden + "c1>c2"}, {{"05", "01", 0, false, {5, 1, 0}}}};
  ws.write(root);
  auto run = run_cli(root, "listing --form 01C");
  EXPECT_EQ(run.status, 0) << run.err;
  EXPECT_EQ(run.out,
            "cot1,cot2,cot3\n,, --------  Kiểm tra mọi lỗi. --------\n05,01,c1>c2\n"
            "99,9999,\" Kết thúc kiểm tra sai mã, sai số liệu.\"\n");
  // Without the figures 5 and 1 the rule no longer holds, and nothing is found. The message for
  // 01C has a comma where that of form 07 has a colon.
  ws.rows = {{"05", "01", 0}};
  ws.write(root);
  run = run_cli(root, "listing --form 01C");
  EXPECT_EQ(run.status, 0);
  EXPECT_EQ(run.out, "");
  EXPECT_EQ(run.err, "Chúc mừng bạn, dữ liệu không có lỗi!\n");
}

}  // namespace
}  // namespace th
