// What the user reads of a fault: the system's own words as they are, the
// engine's words in the log and the file by its logical path.
#include "session/fault_message.h"

#include <gtest/gtest.h>
#include <unistd.h>

#include <fstream>
#include <sstream>

#include "platform/dbf/table.h"
#include "platform/files/fault_log.h"
#include "support/host.h"
#include "tables/open_table.h"

namespace th::session {
namespace {

namespace fs = std::filesystem;

class FaultMessage : public ::testing::Test {
 protected:
  void SetUp() override {
    fs::remove_all(root);
    fs::create_directories(root / "K362_09" / "data");
    fs::create_directories(root / "K362_09" / "SysData");
    files::FaultLog::open(root / "K362_09" / "data" / "tonghop.log", false);
  }
  void TearDown() override {
    files::FaultLog::open({}, false);
    fs::remove_all(root);
  }
  std::string log() const {
    return th::test::file_bytes(root / "K362_09" / "data" / "tonghop.log");
  }

  fs::path root = fs::temp_directory_path() / ("th_fault_message_" + std::to_string(getpid()));
  Context ctx{files::Workspace(root)};
};

TEST_F(FaultMessage, AnEngineTextBecomesTheLogicalFileAndGoesToTheLog) {
  const std::string engine = (root / "K362_09/data/Cot.dbf").string() + ": write: No space left";
  const std::string shown = fault_message(ctx, engine);
  EXPECT_EQ(shown,
            "Không đọc hoặc ghi được tệp C:\\huyen\\K362_09\\data\\Cot.dbf (chi tiết ghi trong tệp "
            "C:\\huyen\\K362_09\\data\\tonghop.log)");
  EXPECT_NE(log().find(engine), std::string::npos) << log();
  // The system's own message is shown as it is, and logged nowhere.
  EXPECT_EQ(fault_message(ctx, "Không có tệp C:\\huyen\\K362_09\\data\\DL.dbf!"),
            "Không có tệp C:\\huyen\\K362_09\\data\\DL.dbf!");
  EXPECT_EQ(log().find("DL.dbf"), std::string::npos);
}

TEST_F(FaultMessage, ATableThatCannotBeOpenedIsNamedLogicallyInTheSystemsWords) {
  const files::LogicalPath qt1a("C:\\huyen\\K362_09\\SysData\\QT1A.dbf");
  auto missing = tables::open_table(ctx.fs, qt1a);
  ASSERT_FALSE(missing.ok());
  EXPECT_EQ(missing.error(), "Không có tệp C:\\huyen\\K362_09\\SysData\\QT1A.dbf!");
  std::ofstream(root / "K362_09" / "SysData" / "QT1A.dbf") << "not a table";
  auto damaged = tables::open_table(ctx.fs, qt1a);
  ASSERT_FALSE(damaged.ok());
  EXPECT_EQ(damaged.error(),
            "Tệp C:\\huyen\\K362_09\\SysData\\QT1A.dbf bị hỏng hoặc không đọc được!");
  // The engine's words and the host path are in the log.
  EXPECT_NE(log().find((root / "K362_09" / "SysData" / "QT1A.dbf").string()), std::string::npos)
      << log();
}

}  // namespace
}  // namespace th::session
