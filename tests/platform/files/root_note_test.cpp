// Where C:\huyen is on this machine, as the status line and the help window tell it.
#include "platform/files/root_note.h"

#include <gtest/gtest.h>

#include <filesystem>

namespace th::files {
namespace {

TEST(RootNote, NamesTheRealFolderWheneverItIsNotCHuyenItself) {
  namespace fs = std::filesystem;
  const fs::path here = fs::current_path();
  const std::string real = "C:\\huyen = " + (here / "thongke" / "huyen").string();
  const struct {
    fs::path root;
    std::optional<std::string> note;
  } cases[] = {
      {here / "thongke" / "huyen", real},
      {here / "thongke" / "huyen" / "", real},
      {here / "thongke" / "." / "x" / ".." / "huyen", real},
      {fs::path("thongke") / "huyen", real},
      {"C:\\huyen", std::nullopt},
      {"c:\\HUYEN\\", std::nullopt},
      {"C:/huyen", std::nullopt},
  };
  for (const auto& c : cases) EXPECT_EQ(root_note(c.root), c.note) << c.root;
}

}  // namespace
}  // namespace th::files
