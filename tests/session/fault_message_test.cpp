// What the user reads of a fault: the system's own words as they are, the
// engine's words in the log and the file by its logical path.
#include "session/fault_message.h"

#include <gtest/gtest.h>
#include <unistd.h>

#include <cerrno>
#include <fstream>
#include <sstream>

#include "platform/dbf/table.h"
#include "platform/files/fault_log.h"
#include "platform/files/native_file.h"
#include "support/host.h"
#include "tables/open_table.h"

namespace th::session {
namespace {

namespace fs = std::filesystem;

// Lays out the two folders the tests need under a temporary root and points the fault log into one
// of them, so that a test can read back what was logged.
class FaultMessage : public ::testing::Test {
 protected:
  void SetUp() override {
    fs::remove_all(root);
    fs::create_directories(root / "K362_09" / "data");
    fs::create_directories(root / "K362_09" / "SysData");
    files::FaultLog::open(root / "K362_09" / "data" / "tonghop.log", false);
  }
  void TearDown() override {
    // The log is set through a static call and so outlasts a test; it is turned away from this
    // file before the directory goes.
    files::FaultLog::open({}, false);
    fs::remove_all(root);
  }
  std::string log() const {
    return th::test::file_bytes(root / "K362_09" / "data" / "tonghop.log");
  }

  // Must stay above ctx: members are initialised in the order they are declared, and ctx is built
  // from root.
  fs::path root = fs::temp_directory_path() / ("th_fault_message_" + std::to_string(getpid()));
  Context ctx{files::Workspace(root)};
};

TEST_F(FaultMessage, AnEngineTextBecomesTheLogicalFileAndGoesToTheLog) {
  // An engine text is a host path, a colon and the reason. The user gets the path rewritten under
  // C:\huyen, while the reason goes only to the log.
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
  // The stream is a temporary, closed at the end of this statement, so the bytes are in the file
  // before open_table reads it. The same path now fails as damaged instead of missing.
  std::ofstream(root / "K362_09" / "SysData" / "QT1A.dbf") << "not a table";
  auto damaged = tables::open_table(ctx.fs, qt1a);
  ASSERT_FALSE(damaged.ok());
  EXPECT_EQ(damaged.error(),
            "Tệp C:\\huyen\\K362_09\\SysData\\QT1A.dbf bị hỏng hoặc không đọc được!");
  // The engine's words and the host path are in the log.
  EXPECT_NE(log().find((root / "K362_09" / "SysData" / "QT1A.dbf").string()), std::string::npos)
      << log();
}

TEST_F(FaultMessage, AFailureOfAKindSaysWhatHappenedToTheTableNotToOurTemporaryFile) {
  const files::LogicalPath table("C:\\huyen\\K362_09\\SysData\\PassWord.dbf");
  // The table's name with a suffix as a temporary file has it; the suffix must not appear in what
  // the user reads.
  const files::LogicalPath temporary("C:\\huyen\\K362_09\\SysData\\PassWord.dbf.tmp123-4");
  const std::string details = " (chi tiết ghi trong tệp C:\\huyen\\K362_09\\data\\tonghop.log)";
  struct Case {
    ErrorKind kind;
    std::string shown;
  };
  // The first three texts point to the log for details; a missing file is told in full and has no
  // such pointer. The DiskFull case must stay first, as the check at the end uses cases[0].
  const Case cases[] = {
      {ErrorKind::DiskFull,
       "Không ghi được tệp C:\\huyen\\K362_09\\SysData\\PassWord.dbf: không còn chỗ ghi (đĩa "
       "đã đầy hoặc tệp đã tới giới hạn kích thước)" +
           details + "!"},
      {ErrorKind::ReadOnly,
       "Không ghi được tệp C:\\huyen\\K362_09\\SysData\\PassWord.dbf: thư mục "
       "C:\\huyen\\K362_09\\SysData chỉ cho đọc, không cho ghi" +
           details + "!"},
      {ErrorKind::Damaged,
       "Tệp C:\\huyen\\K362_09\\SysData\\PassWord.dbf bị hỏng, không đọc được" + details + "!"},
      {ErrorKind::Missing, "Không có tệp C:\\huyen\\K362_09\\SysData\\PassWord.dbf!"},
  };
  for (const auto& c : cases) {
    const std::string engine = "/host/path: cannot write: errno text";
    // The temporary name and the table's own name must give the same words.
    EXPECT_EQ(fault_message(ctx, ErrorData{c.kind, engine, std::nullopt}, temporary), c.shown);
    EXPECT_EQ(fault_message(ctx, ErrorData{c.kind, engine, std::nullopt}, table), c.shown);
  }
  EXPECT_NE(log().find("/host/path: cannot write: errno text"), std::string::npos) << log();
  // A table fault thrown with its kind is told the same way, by the file it names.
  const dbf::Error full((root / "K362_09/SysData/PassWord.dbf.tmp99-0").string() + ": cannot write",
                        ErrorKind::DiskFull);
  // No logical path is passed here, so the file has to come from the host path in the error's
  // text: the root becomes C:\huyen and .tmp99-0 is dropped.
  EXPECT_EQ(fault_message(ctx, full), cases[0].shown);
}

// EFBIG, a file at its size limit, counts as DiskFull, whose message speaks of both. A refused
// permission and a read-only file system are one kind too, and EIO stands for the numbers with no
// kind of their own.
TEST(ErrorKinds, TheHostsErrorNumbersTellTheKind) {
  EXPECT_EQ(files::kind_of_errno(ENOSPC), ErrorKind::DiskFull);
  EXPECT_EQ(files::kind_of_errno(EFBIG), ErrorKind::DiskFull);
  EXPECT_EQ(files::kind_of_errno(EROFS), ErrorKind::ReadOnly);
  EXPECT_EQ(files::kind_of_errno(EACCES), ErrorKind::ReadOnly);
  EXPECT_EQ(files::kind_of_errno(ENOENT), ErrorKind::Missing);
  EXPECT_EQ(files::kind_of_errno(EIO), ErrorKind::Other);
}

}  // namespace
}  // namespace th::session
