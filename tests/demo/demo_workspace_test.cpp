/*
 * Builds the demo workspace and checks its content against what the program's commands need on
 * first use. Most tests open tables through the fixture, which gives each of them a workspace of
 * its own, and count records, repeated keys or broken sums. The bounds are ranges where the sample
 * data may vary and exact numbers where a list is fixed. Two tests call the set-up directly, for
 * the help pictures and for the refusal to write over an existing workspace.
 */
#include "demo/demo_workspace.h"

#include <gtest/gtest.h>

#include <fstream>
#include <set>

#include <unistd.h>

#include "platform/text/tcvn3.h"
#include "session/demo_workspace_fixture.h"
#include "tables/forms.h"
#include "tables/password_hash.h"

namespace th::demo {
namespace {

namespace fsys = std::filesystem;

TEST(DemoWorkspace, HoldsEveryDeliveredTableReadable) {
  testing::DemoWorkspace ws;
  const session::Paths p;
  // The tables shared by all forms; the loop below adds the template and the rule table of each
  // form, so a new form is covered without a change here.
  std::vector<files::LogicalPath> delivered{
      p.tepdulieumau4a, p.tepkythongkemau, p.tepdottknay,   p.dsmautk,     p.tepdong_1c,
      p.tepquitac04a,   p.tepquitac04b,    p.tepquitaca2_b, p.teppassword, p.tephethongduc,
      p.tepnhieudonvi,  p.tepphong,        p.tepdv_chung,   p.tepdl99,     p.tepchuong};
  for (const auto& form : tables::forms())
    delivered.insert(delivered.end(), {p.template_of(form), p.rules_of(form)});
  for (const auto& t : delivered) EXPECT_NO_THROW(ws.open(t)) << t.str();
  // Delivered without records, so being readable has to be checked apart from holding anything.
  EXPECT_EQ(ws.open(p.tepdottknay).record_count(), 0u);
  EXPECT_EQ(ws.open(p.tepkythongkemau).record_count(), 4u);
  EXPECT_EQ(ws.open(p.tepdong_1c).record_count(), 40u);  // lines 01 to 39 and 25a
  EXPECT_EQ(ws.open(p.template_of(tables::form("01A"))).fields().size(), 37u);
  for (const char* f :
       {"K362_09/Bmp/nen_xanh.bmp", "K362_09/Bmp/nen_trang.bmp", "K362_09/Help/help.hlp"})
    EXPECT_TRUE(fsys::exists(ws.root() / f)) << f;
}

TEST(DemoWorkspace, ArticlesAndChaptersAreStoredInTcvn3) {
  testing::DemoWorkspace ws;
  auto dl = ws.open(session::Paths{}.tepdl99);
  ASSERT_EQ(dl.record_count(), 280u);
  // The stored bytes are converted before comparing. A table written in UTF-8 by mistake would not
  // give this text.
  EXPECT_EQ(text::tcvn3_to_utf8(text::trim(dl.text(1, dl.field("TenDL")))), "Tội phản bội Tổ quốc");
  auto ch = ws.open(session::Paths{}.tepchuong);
  EXPECT_EQ(ch.record_count(), 15u);
}

// A new user keys records of the office's unit into the demo: about a third
// of the articles (and of the 01C lines) are left free for it.
TEST(DemoWorkspace, SampleDataFilesHoldAbout190RecordsWithDuplicatesAndLeaveAThirdFree) {
  testing::DemoWorkspace ws;
  // The sizes of the lists are read from the workspace, so the share left free below follows the
  // lists if they grow.
  const std::size_t articles = ws.open(session::Paths{}.tepdl99).record_count();
  const std::size_t lines = ws.open(session::Paths{}.tepdong_1c).record_count();
  const struct {
    const char* file;
    const char* code;
    std::size_t listed;
  } files[] = {{"C:\\huyen\\B01A_09\\Data\\H01A0609.F05", "dl", articles},
               {"C:\\huyen\\B01B_09\\Data\\H01B0609.F05", "dl", articles},
               {"C:\\huyen\\B01C_09\\Data\\H01C0609.F05", "sttdong", lines}};
  for (const auto& f : files) {
    auto t = ws.open(files::LogicalPath{f.file});
    std::set<std::string> keys, office;
    std::size_t repeats = 0;
    for (std::uint32_t r = 1; r <= t.record_count(); ++r) {
      const std::string dv(text::trim(t.text(r, t.field("dv"))));
      const std::string code(text::trim(t.text(r, t.field(f.code))));
      std::string key = dv;
      key += '/';
      key += code;
      // insert reports false for a key already seen, so a key that occurs three times counts as
      // two repeats.
      if (!keys.insert(key).second) ++repeats;
      // Unit 05 is the office's own unit. The set holds each code once, so repeated records do not
      // use up further articles.
      if (dv == "05") office.insert(code);
    }
    EXPECT_GE(repeats, 1u) << f.file;
    const std::size_t free = f.listed - office.size();
    EXPECT_GE(free * 4, f.listed) << f.file << ": " << free << " of " << f.listed << " free";
    EXPECT_LE(free * 5, f.listed * 2) << f.file;
  }
  EXPECT_GE(ws.open(files::LogicalPath{files[0].file}).record_count(), 185u);
}

// Forms 07 and 09 have files of their own, so that their checks and totals
// work on first use, each with records that break the form's sum rule.
TEST(DemoWorkspace, Sample07And09FilesHoldErrorsAndDuplicates) {
  testing::DemoWorkspace ws;
  struct Case {
    const char* file;
    // Form 09 has one part more than form 07, so the fields to add are listed for each file.
    std::vector<const char*> parts;  // c1 is their sum
  };
  for (const Case& c : {Case{"C:\\huyen\\B07_09\\Data\\H070609.F05", {"c3", "c4"}},
                        Case{"C:\\huyen\\B09_09\\Data\\H090609.F05", {"c3", "c4", "c5"}}}) {
    auto t = ws.open(files::LogicalPath{c.file});
    EXPECT_GE(t.record_count(), 50u) << c.file;
    std::set<std::string> keys;
    std::size_t repeats = 0, bad_sums = 0;
    for (std::uint32_t r = 1; r <= t.record_count(); ++r) {
      if (!keys.insert(t.text(r, t.field("dv")) + t.text(r, t.field("dl"))).second) ++repeats;
      double sum = 0;
      for (const char* part : c.parts) sum += t.number(r, t.field(part));
      // Counts the records whose c1 is not the sum of its parts. There must be at least one for
      // the check to find, and no more than three.
      if (sum != t.number(r, t.field("c1"))) ++bad_sums;
    }
    EXPECT_GE(repeats, 2u) << c.file;
    EXPECT_GE(bad_sums, 1u) << c.file;
    EXPECT_LE(bad_sums, 3u) << c.file;
  }
}

TEST(DemoWorkspace, Sample01CFileHoldsAFewDozenLinesWithARepeat) {
  testing::DemoWorkspace ws;
  auto t = ws.open(files::LogicalPath{"C:\\huyen\\B01C_09\\Data\\H01C0609.F05"});
  EXPECT_GE(t.record_count(), 24u);
  EXPECT_LE(t.record_count(), 48u);
  std::set<std::string> keys;
  std::size_t repeats = 0;
  for (std::uint32_t r = 1; r <= t.record_count(); ++r)
    if (!keys.insert(t.text(r, t.field("dv")) + t.text(r, t.field("sttdong"))).second) ++repeats;
  // Exactly one repeated pair of unit and line, where the other sample files are held to a
  // minimum.
  EXPECT_EQ(repeats, 1u);
}

// The screenshots the build makes for the help go with the help file.
TEST(DemoWorkspace, TheHelpPicturesGoIntoTheHelpFolder) {
  // The process number keeps runs at the same time out of each other's folders.
  const fsys::path root =
      fsys::temp_directory_path() / ("th_demo_pictures_" + std::to_string(::getpid()));
  // Lies beside the root and not in it, because the set-up without force refuses a workspace that
  // already exists.
  const fsys::path pictures = root.string() + "_hinh";
  // Removes what a broken-off run with the same process number may have left, for the same reason.
  fsys::remove_all(root);
  fsys::create_directories(pictures);
  // Not a real picture: the test looks at whether the file is copied, not at what it holds.
  std::ofstream(pictures / "hay_chon.png") << "png";
  ASSERT_TRUE(init_demo(root, fsys::path(TH_SOURCE_DIR) / "workspace", false, pictures));
  EXPECT_TRUE(fsys::exists(root / "K362_09" / "Help" / "hinh" / "hay_chon.png"));
  EXPECT_TRUE(fsys::exists(root / "K362_09" / "Help" / "help.hlp"));
  fsys::remove_all(root);
  fsys::remove_all(pictures);
}

TEST(DemoWorkspace, PasswordIsStoredOnlyAsAHash) {
  testing::DemoWorkspace ws;
  auto t = ws.open(session::Paths{}.teppassword);
  ASSERT_EQ(t.record_count(), 1u);
  const std::string stored = t.text(1, 0);
  const auto& password = testing::DemoWorkspace::password();
  EXPECT_EQ(stored.find(password), std::string::npos);
  // Small letters and outer blanks are accepted, as in the password box, while one more character
  // is refused below.
  EXPECT_TRUE(tables::password_matches(stored, "  " + text::lower(password) + " "));
  EXPECT_FALSE(tables::password_matches(stored, password + "X"));
}

TEST(DemoWorkspace, RefusesAnExistingWorkspaceUnlessForced) {
  testing::DemoWorkspace ws;
  const auto sources = fsys::path(TH_SOURCE_DIR) / "workspace";
  auto refused = init_demo(ws.root(), sources, false);
  EXPECT_FALSE(refused);
  // The message must name the option that lets the user go on. The second call differs from the
  // first in that flag alone.
  EXPECT_NE(refused.error().find("--force"), std::string::npos);
  EXPECT_TRUE(init_demo(ws.root(), sources, true));
}

}  // namespace
}  // namespace th::demo
