// The details that messages leave out: host paths found in the engine's
// words, and the log they are written to.
#include "platform/files/fault_log.h"

#include <gtest/gtest.h>
#include <unistd.h>

#include <fstream>
#include <sstream>

#include "platform/files/workspace.h"

namespace th::files {
namespace {

namespace fs = std::filesystem;

TEST(FaultLog, TheHostPathInAnEngineTextIsNamedLogically) {
#ifdef _WIN32
  GTEST_SKIP() << "its cases are texts with POSIX host paths";
#endif
  // Nothing needs to exist at this root, since the search works on the text alone.
  const Workspace ws("/srv/huyen");
  struct Case {
    std::string text;
    std::string logical;  // empty: none
  };
  // A path may begin the text, follow a logical one or stand in brackets, and ends before the
  // colon or bracket after it. The root alone counts too. A path already in logical form is not a
  // host path and gives none.
  const std::vector<Case> cases{
      {"/srv/huyen/K362_09/SysData/DSMauBieu.dbf: cannot open: No such file or directory",
       "C:\\huyen\\K362_09\\SysData\\DSMauBieu.dbf"},
      {"C:\\huyen\\B01A_09\\Data\\H01A0609.F05: /srv/huyen/B01A_09/Data/H01A0609.F05: truncated",
       "C:\\huyen\\B01A_09\\Data\\H01A0609.F05"},
      {"filesystem error: cannot remove: Permission denied [/srv/huyen/K362_09/data/Cot.dbf]",
       "C:\\huyen\\K362_09\\data\\Cot.dbf"},
      {"/srv/huyen: not a directory", "C:\\huyen"},
      {"/srv/huyen2/K362_09/x.dbf: cannot open", ""},  // another folder whose name begins alike
      {"/tmp/picked.dbf: truncated", ""},
      {"Không có tệp C:\\huyen\\K362_09\\SysData\\QT1A.dbf!", ""},
  };
  for (const auto& c : cases) {
    const auto got = ws.logical_in(c.text);
    // No path found is turned into an empty text, to compare with the empty expectation.
    EXPECT_EQ(got ? got->str() : std::string(), c.logical) << c.text;
  }
}

TEST(FaultLog, DetailsAreAppendedOneDatedLineEach) {
  // The process number keeps test runs side by side out of each other's folder.
  const fs::path dir = fs::temp_directory_path() / ("th_fault_log_" + std::to_string(getpid()));
  fs::remove_all(dir);
  // Opening succeeds without the folder, and the first line is dropped. The same open log takes
  // lines once the folder is there, so no second open is needed.
  FaultLog::open(dir / "tonghop.log", false);
  FaultLog::write("lost: the folder is not there, and is not made");
  EXPECT_FALSE(fs::exists(dir));
  fs::create_directories(dir);
  FaultLog::write("/srv/huyen/a.dbf: truncated");
  FaultLog::write("/srv/huyen/b.dbf: cannot open");
  // The log is shared by the whole process; an empty path detaches it before the folder goes.
  FaultLog::open({}, false);
  std::ifstream in(dir / "tonghop.log");
  std::vector<std::string> lines;
  for (std::string line; std::getline(in, line);) lines.push_back(line);
  ASSERT_EQ(lines.size(), 2u);
  // The stamp is a date of 10 characters, a blank and a time of 8, so the message's own blank is
  // at 19.
  EXPECT_EQ(lines[0].substr(19), " /srv/huyen/a.dbf: truncated");
  EXPECT_EQ(lines[1].substr(19), " /srv/huyen/b.dbf: cannot open");
  EXPECT_EQ(lines[0][4], '-');  // 2009-07-03 10:00:00
  in.close();                   // Windows removes no open file
  fs::remove_all(dir);
}

}  // namespace
}  // namespace th::files
