// The exit status of every verb of tonghop-cli after an error message: a
// script must never read a command that ended at a stop box as done.
#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <set>
#include <sstream>
#include <string>
#include <vector>

#include "app/cli_verbs.h"
#include "support/cli_run.h"
#include "support/host.h"

namespace {

namespace fs = std::filesystem;

// The verbs tonghop-cli lists in its usage, so that a new verb cannot be left out.
std::set<std::string> listed_verbs() {
  const auto run = th::test::run_cli({"--help"});
  std::istringstream lines(run.out);
  std::set<std::string> verbs;
  bool listing = false;
  for (std::string line; std::getline(lines, line);) {
    if (line == "Verbs:") {
      listing = true;
    } else if (listing && line.rfind("  ", 0) == 0) {
      std::istringstream words(line);
      std::string verb;
      words >> verb;
      verbs.insert(verb);
    }
  }
  return verbs;
}

// Every damage a case can do to a fresh copy of the demo workspace.
enum class Damage { DataFiles, StoredPeriod, ArticleListGone, UnitList, HistoryDatabase };

struct Case {
  // "{data}" stands for the host path of the 01A data file, "{root}" for the root's.
  std::vector<std::string> words;
  Damage damage;
  int status;
};

class CliStatus : public ::testing::Test {
 protected:
  static void SetUpTestSuite() {
    fs::remove_all(master());
    ASSERT_EQ(th::test::run_cli(master(), {"init-demo"}).status, 0);
    // The period stored and the derived tables built, as after a selection.
    ASSERT_EQ(
        th::test::run_cli(master(), {"select", "--form", "01A", "--month", "6", "--year", "2009"})
            .status,
        0);
  }
  static void TearDownTestSuite() { fs::remove_all(master()); }
  static fs::path master() {
    return fs::temp_directory_path() / ("th_cli_status_" + std::to_string(getpid()));
  }

  // A copy of the demo with the damage done.
  static fs::path damaged(Damage damage) {
    const fs::path root = master().string() + "_case";
    fs::remove_all(root);
    fs::copy(master(), root, fs::copy_options::recursive);
    // A table cut short: the header and the first records only.
    const auto cut = [](const fs::path& p) {
      ASSERT_TRUE(fs::exists(p)) << p;
      fs::resize_file(p, 40);
    };
    switch (damage) {
      case Damage::DataFiles:
        for (const auto& e : fs::recursive_directory_iterator(root))
          if (e.path().extension().string().rfind(".F", 0) == 0) cut(e.path());
        break;
      case Damage::StoredPeriod:
        cut(root / "K362_09" / "SysData" / "DotTKnay.dbf");
        break;
      case Damage::ArticleListGone:
        fs::remove(root / "K362_09" / "data" / "DL.dbf");
        break;
      case Damage::UnitList:
        cut(root / "K362_09" / "data" / "MotDV.dbf");
        break;
      case Damage::HistoryDatabase:
        std::ofstream(root / "K362_09" / "data" / "LichSu.db", std::ios::binary)
            << std::string(4096, 'x');
        break;
    }
    return root;
  }
};

// A case of every verb, and of each verb the ways it may end.
const std::vector<Case>& cases() {
  static const std::vector<Case> all{
      {{"append", "--form", "01A", "--from", "{data}", "--yes"}, Damage::DataFiles, 1},
      {{"backup", "--form", "01A", "--to", "{root}"}, Damage::DataFiles, 0},  // copies bytes
      {{"backup", "--form", "01A", "--to", "{root}/khong_co"}, Damage::DataFiles, 1},
      {{"blank", "--form", "01A"}, Damage::DataFiles, 0},  // reads no data file
      {{"check", "--form", "01A"}, Damage::DataFiles, 1},
      {{"consolidate", "--form", "01A", "--from", "{root}", "--yes"}, Damage::DataFiles, 1},
      {{"consolidate", "--form", "01A", "--from", "{root}/khong_co"}, Damage::StoredPeriod, 1},
      {{"check", "--form", "01A"}, Damage::ArticleListGone, 1},
      {{"dbf", "{data}"}, Damage::DataFiles, 1},
      {{"demo"}, Damage::DataFiles, 1},
      {{"history", "--form", "01X"}, Damage::DataFiles, 1},
      {{"history"}, Damage::HistoryDatabase, 1},
      {{"ia"}, Damage::DataFiles, 1},
      {{"iiia"}, Damage::DataFiles, 1},
      {{"init-demo"}, Damage::DataFiles, 1},      // the root is not empty
      {{"install-files"}, Damage::DataFiles, 0},  // which it leaves alone
      {{"leave", "--form", "01A"}, Damage::DataFiles, 0},
      {{"leave", "--form", "01A"}, Damage::StoredPeriod, 1},
      {{"leave", "--full"}, Damage::StoredPeriod, 1},
      {{"listing", "--form", "01A"}, Damage::DataFiles, 1},
      {{"listing", "--form", "01A"}, Damage::ArticleListGone, 1},
      {{"listing", "--form", "01A"}, Damage::UnitList, 1},
      {{"listing", "--form", "01A", "--duplicates"}, Damage::UnitList, 1},
      {{"normalise", "--form", "01A"}, Damage::DataFiles, 1},
      {{"paths", "--form", "01A"}, Damage::DataFiles, 0},  // names files, reads none
      {{"password"}, Damage::DataFiles, 1},                // nothing on standard input: no password
      {{"relation", "--form", "01A"}, Damage::DataFiles, 1},
      {{"rules", "--form", "01A"}, Damage::DataFiles, 1},
      {{"paths", "--form", "01A"}, Damage::StoredPeriod, 1},
      {{"select", "--form", "01A"}, Damage::DataFiles, 0},
      {{"select", "--form", "01A"}, Damage::StoredPeriod, 1},
      // 2^32 + 2009, no year of the selection although an int wraps it round to 2009.
      {{"select", "--form", "01A", "--month", "6", "--year", "4294969305"}, Damage::DataFiles, 1},
      {{"totals", "--form", "01A", "--by", "article"}, Damage::DataFiles, 1},
      {{"totals", "--form", "01A", "--by", "chapter"}, Damage::DataFiles, 1},
  };
  return all;
}

// The words of a case in the copy of the demo at root.
std::vector<std::string> words_in(const Case& c, const fs::path& root) {
  std::vector<std::string> words = c.words;
  for (auto& w : words) {
    if (w == "{data}") w = (root / "B01A_09" / "Data" / "H01A0609.F05").string();
    if (w.rfind("{root}", 0) == 0) w = root.string() + w.substr(6);
  }
  return words;
}

std::string shown(const Case& c) {
  std::string text;
  for (const auto& w : c.words) text += w + " ";
  return text + std::to_string(static_cast<int>(c.damage));
}

TEST_F(CliStatus, EveryVerbExitsOneWhenItEndedAtAnErrorMessage) {
  std::set<std::string> covered;
  for (const auto& c : cases()) {
    const fs::path root = damaged(c.damage);
    const auto run = th::test::run_cli(root, words_in(c, root));
    EXPECT_EQ(run.status, c.status) << shown(c) << "\n" << run.err;
    if (c.status == 1) {
      EXPECT_FALSE(run.err.empty()) << shown(c);
    }
    covered.insert(c.words[0]);
    fs::remove_all(root);
  }
  for (const auto& verb : listed_verbs()) EXPECT_TRUE(covered.contains(verb)) << verb;
}

// The verb as a function returns the status the program exits with: nothing
// of the process counts the stop boxes. A fault thrown is what the program
// catches and ends with status 1. The password verb reads standard input,
// which is the test's own here.
TEST_F(CliStatus, EveryVerbCalledAsAFunctionReturnsThatStatus) {
  for (const auto& c : cases()) {
    if (c.words[0] == "password") continue;
    const fs::path root = damaged(c.damage);
    auto words = words_in(c, root);
    words.erase(words.begin());
    testing::internal::CaptureStdout();
    testing::internal::CaptureStderr();
    int status = -1;
    try {
      status = th::cli::run_verb(c.words[0], root, words);
    } catch (const std::exception&) {
      status = th::cli::kError;
    }
    testing::internal::GetCapturedStdout();
    const std::string err = testing::internal::GetCapturedStderr();
    EXPECT_EQ(status, c.status) << shown(c) << "\n" << err;
    fs::remove_all(root);
  }
}

// What a script reads on standard error is the message the window shows,
// naming the logical path; the host path and the engine's words are in the
// workspace's log, and with --verbose on standard error as well.
TEST_F(CliStatus, MessagesNameLogicalPathsAndTheDetailGoesToTheLog) {
  const fs::path root = damaged(Damage::DataFiles);
  fs::remove(root / "K362_09" / "SysData" / "DSMauBieu.dbf");
  const fs::path log = root / "K362_09" / "data" / "tonghop.log";
  const struct {
    std::vector<std::string> words;
    std::string message, detail;
  } cases[] = {
      {{"select", "--form", "01A"},
       "Không có tệp C:\\huyen\\K362_09\\SysData\\DSMauBieu.dbf!",
       "DSMauBieu.dbf: cannot open"},
      {{"check", "--form", "01A"},
       "Tệp C:\\huyen\\B01A_09\\Data\\H01A0609.F05 bị hỏng hoặc không đọc được!",
       "H01A0609.F05: truncated"},
  };
  for (const auto& c : cases) {
    fs::remove(log);
    auto run = th::test::run_cli(root, c.words);
    EXPECT_EQ(run.status, 1);
    EXPECT_EQ(run.err, c.message + "\n");
    const std::string logged = th::test::file_bytes(log);
    EXPECT_NE(logged.find(c.detail), std::string::npos) << logged;
    EXPECT_NE(logged.find(root.string()), std::string::npos) << logged;

    std::vector<std::string> verbose{"--verbose"};
    verbose.insert(verbose.end(), c.words.begin(), c.words.end());
    run = th::test::run_cli(root, verbose);
    EXPECT_EQ(run.status, 1);
    EXPECT_NE(run.err.find(c.detail), std::string::npos) << run.err;
    EXPECT_NE(run.err.find(c.message), std::string::npos) << run.err;
  }
  fs::remove_all(root);
}

}  // namespace
