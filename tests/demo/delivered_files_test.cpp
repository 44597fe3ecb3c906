/*
 * Installs the delivered files into scratch trees and compares what lies on disk before and after.
 * A fresh tree must get the tables, layouts and help, with demo data as asked for; an existing
 * tree must keep its own data, rules and passwords while its layout is renewed. A forced demo
 * set-up is held to saving the data files before it replaces them. The existing trees come from
 * the demo workspace fixture and are altered first, so that a file written over can be told from
 * one that was kept.
 */
#include "demo/delivered_files.h"

#include <gtest/gtest.h>

#include <fstream>
#include <map>

#include "demo/demo_workspace.h"
#include "session/demo_workspace_fixture.h"
#include "support/host.h"
#include "tables/forms.h"

namespace th::demo {
namespace {

namespace fsys = std::filesystem;

const fsys::path kSources = fsys::path(TH_SOURCE_DIR) / "workspace";

// The bytes of every file under root, by path below it.
std::map<std::string, std::string> tree_bytes(const fsys::path& root) {
  // Keys are relative to root and use forward slashes, such as K362_09/Reports/B1A_DL.html, so two
  // snapshots can be compared entry by entry.
  std::map<std::string, std::string> out;
  for (const auto& e : fsys::recursive_directory_iterator(root))
    if (e.is_regular_file())
      out[e.path().lexically_relative(root).generic_string()] = test::file_bytes(e.path());
  return out;
}

// Adds to the end, so the file differs from the delivered one by a few bytes and an install that
// wrote it again would show.
void append(const fsys::path& file, const std::string& bytes) {
  std::ofstream(file, std::ios::binary | std::ios::app) << bytes;
}

TEST(InstallFiles, LaysOutAFreshTreeWithOrWithoutTheDemoData) {
  for (const bool demo_data : {false, true}) {
    const fsys::path root = test::make_scratch_dir("th_install_fresh");
    const auto installed = install_files(root / "huyen", kSources, demo_data);
    ASSERT_TRUE(installed) << installed.error();
    EXPECT_TRUE(installed->fresh);
    // A new tree comes with a password to report; over an existing tree the field is empty, as the
    // next test expects.
    ASSERT_TRUE(installed->password);
    session::Context ctx{files::Workspace(root / "huyen")};
    const auto& form = tables::form("01A");
    for (const auto& t : {ctx.paths.rules_of(form), ctx.paths.teppassword, ctx.paths.tephethongduc,
                          ctx.paths.tepdl99, ctx.paths.template_of(form)})
      EXPECT_TRUE(ctx.fs.exists(t)) << t.str();
    EXPECT_TRUE(ctx.fs.exists(ctx.paths.preports / "B1A_DL.html"));
    EXPECT_TRUE(ctx.fs.exists(ctx.paths.phelp / "help.hlp"));
    EXPECT_EQ(data_files(ctx).empty(), !demo_data) << "demo data " << demo_data;
    fsys::remove_all(root);
  }
}

// What an office keeps in its tree survives an install over it byte for
// byte; what it lacks is added and the layouts and help are brought up to date.
TEST(InstallFiles, KeepsEveryDataFileRuleTableAndPasswordOfAnExistingTree) {
  testing::DemoWorkspace ws;
  session::Context ctx = ws.context();
  const auto data = data_files(ctx);
  ASSERT_FALSE(data.empty());
  append(data.front(), "keyed by the office");  // a data file the demo never wrote
  append(ws.host(ctx.paths.rules_of(tables::form("01A"))), "edited");
  append(ws.host(ctx.paths.teppassword), "changed");
  append(ws.host(ctx.paths.tephethongduc), "changed");
  // Unlike the files altered above, an outdated layout is to be replaced, and the removed chapter
  // table is to be added again.
  const fsys::path layout = ws.host(ctx.paths.preports / "B1A_DL.html");
  std::ofstream(layout, std::ios::binary) << "an outdated layout";
  fsys::remove(ws.host(ctx.paths.tepchuong));
  // Taken after the changes, so the office's versions are what the install is measured against.
  const auto before = tree_bytes(ws.root());

  const auto installed = install_files(ws.root(), kSources, true);
  ASSERT_TRUE(installed) << installed.error();
  EXPECT_FALSE(installed->fresh);
  EXPECT_FALSE(installed->password);
  const auto after = tree_bytes(ws.root());
  // Goes over the old files alone, so files added by the install are allowed. A file that has
  // disappeared makes at() throw, which fails the test.
  for (const auto& [file, bytes] : before) {
    if (file == "K362_09/Reports/B1A_DL.html") continue;
    EXPECT_EQ(after.at(file), bytes) << file;
  }
  EXPECT_EQ(after.at("K362_09/Reports/B1A_DL.html"),
            test::file_bytes(kSources / "Reports" / "B1A_DL.html"));
  EXPECT_TRUE(ctx.fs.exists(ctx.paths.tepchuong));
  // Demo data was asked for in the call, yet the number of data files must not grow.
  EXPECT_EQ(data_files(ctx).size(), data.size());  // no demo data into a kept tree
}

TEST(InitDemo, ForcedOverDataFilesKeepsACopyOfThemFirst) {
  testing::DemoWorkspace ws;
  const auto data = data_files(ws.context());
  ASSERT_FALSE(data.empty());
  // Opening without append empties the file first, so this text is its whole content and cannot be
  // mistaken for demo data.
  std::ofstream(data.front(), std::ios::binary) << "220 records of the office";

  const auto layout = init_demo(ws.root(), kSources, true);
  ASSERT_TRUE(layout) << layout.error();
  ASSERT_FALSE(layout->saved_data.empty());
  EXPECT_EQ(layout->saved_data.parent_path(), ws.root());
  // The copy keeps the path the file had below the root, here inside the folder of saved data.
  EXPECT_EQ(test::file_bytes(layout->saved_data / data.front().lexically_relative(ws.root())),
            "220 records of the office");
}

}  // namespace
}  // namespace th::demo
