// Paths are UTF-8 inside the program: a directory and a file with
// Vietnamese names are made, replaced, copied and found through the
// workspace on every host (wide at the Win32 boundary, bytes on POSIX).
#include "platform/files/atomic_file.h"

#include <gtest/gtest.h>

#include <fstream>
#include <set>
#include <sstream>

#include "platform/files/host_text.h"
#include "platform/files/native_file.h"
#include "platform/files/workspace.h"
#include "support/host.h"

namespace th::files {
namespace {
namespace fs = std::filesystem;

class AtomicFile : public ::testing::Test {
 protected:
  void SetUp() override { root_ = test::make_scratch_dir("th_atomic_"); }
  void TearDown() override { fs::remove_all(root_); }
  fs::path root_;
};

// The names pass through host_path on the way in and path_text on the way out, so the comparisons
// are between UTF-8 texts whatever the host's own form.
TEST_F(AtomicFile, VietnameseNamesAreWrittenReplacedCopiedAndFound) {
  const std::string dir = "Thư mục 09", file = "Tệp đầu.dbf";
  fs::create_directories(root_ / host_path(dir));
  const fs::path target = root_ / host_path(dir) / host_path(file);
  EXPECT_EQ(path_text(target.filename()), file);

  ASSERT_TRUE(write_file_atomically(target, "old").ok());
  // The pieces are written one after another, giving "new".
  const Status replaced = replace_file_atomically(target, {"n", "e", "w"});
  ASSERT_TRUE(replaced.ok()) << replaced.error;
  EXPECT_EQ(th::test::file_bytes(target), "new");
  const fs::path copy = root_ / host_path(dir) / host_path("Bản sao.dbf");
  ASSERT_TRUE(copy_file_atomically(target, copy).ok());
  EXPECT_EQ(th::test::file_bytes(copy), "new");

  std::set<std::string> names;
  for (const auto& e : fs::directory_iterator(root_ / host_path(dir)))
    names.insert(path_text(e.path().filename()));
  EXPECT_EQ(names, (std::set<std::string>{file, "Bản sao.dbf"})) << "no temporary file is left";

  // The logical path differs from the names on disk in the case of ASCII letters only; the
  // accented letters are spelt alike. The answer must be the spelling on disk.
  Workspace ws(root_);
  EXPECT_EQ(*ws.host(LogicalPath("C:\\huyen\\thư mục 09\\tệp đầu.DBF")), target);
}

TEST_F(AtomicFile, AFailureNamesTheFileAndLeavesTheOldOne) {
  const fs::path target = root_ / host_path("Cũ.dbf");
  ASSERT_TRUE(write_file_atomically(target, "old").ok());
  // The folder of this file doesn't exist, so the replacement fails when it creates its file. The
  // message must hold both the full path and the step that failed.
  const fs::path missing = root_ / host_path("không có") / "x.dbf";
  const Status s = replace_file_atomically(missing, {"x"});
  ASSERT_FALSE(s.ok());
  EXPECT_NE(s.error.find(path_text(missing)), std::string::npos) << s.error;
  EXPECT_NE(s.error.find("cannot create"), std::string::npos) << s.error;
  // A source that can't be read must fail the copy before the existing target is touched.
  EXPECT_FALSE(copy_file_atomically(root_ / "none.dbf", target).ok());
  EXPECT_EQ(th::test::file_bytes(target), "old");
}

TEST_F(AtomicFile, ANativeFileWritesInPlaceAndReadsWhole) {
  const fs::path path = root_ / host_path("Số liệu.dbf");
  ASSERT_TRUE(write_file_atomically(path, "0123456789").ok());
  NativeFile out;
  ASSERT_TRUE(out.open(path, NativeFile::Access::Write).ok());
  // Three bytes at offset 3 replace "345" and leave the rest, giving 012abc6789; the "!" at offset
  // 10 then makes 11 bytes.
  ASSERT_TRUE(out.write_at(3, "abc").ok());
  ASSERT_TRUE(out.write_at(10, "!").ok());  // at the end: the file grows
  ASSERT_TRUE(out.sync().ok());
  ASSERT_TRUE(out.close().ok());

  NativeFile in;
  ASSERT_TRUE(in.open(path, NativeFile::Access::Read).ok());
  EXPECT_EQ(in.regular_file_size(), 11u);
  // The buffer is larger than the file, so one read must reach the end, and got tells how much of
  // it is filled.
  std::string bytes(20, '\0');
  std::size_t got = 0;
  ASSERT_TRUE(in.read(bytes.data(), bytes.size(), got).ok());
  EXPECT_EQ(bytes.substr(0, got), "012abc6789!");

  bool existed = false;
  NativeFile again;
  // CreateNew never opens a file that is there, and existed tells this refusal from other
  // failures.
  EXPECT_FALSE(again.open(path, NativeFile::Access::CreateNew, &existed).ok());
  EXPECT_TRUE(existed);
  EXPECT_FALSE(again.open(root_ / "none", NativeFile::Access::Read, &existed).ok());
  NativeFile dir;
  // Whether a directory can be opened for reading depends on the host, so its size is checked only
  // when it can.
  if (dir.open(root_, NativeFile::Access::Read).ok()) {
    EXPECT_EQ(dir.regular_file_size(), std::nullopt) << "a directory is no regular file";
  }
}

}  // namespace
}  // namespace th::files
