// The system password before the rule maintenance: what it accepts, the
// wrong-password loop, the clear entries of older installations, and the
// commands that name the rule table and the title.
#include <gtest/gtest.h>

#include <cstdio>

#include "checking/password_check.h"
#include "checking/rule_commands.h"
#include "checking/rule_fixtures.h"
#include "checking/rule_maintenance_model.h"
#include "checking/test_password_model.h"
#include "platform/ui/scripted_ui.h"
#include "support/host.h"

namespace th::checking {
namespace {

using Outcome = TestPasswordModel::Outcome;

// Runs the rule commands from end to end with scripted dialogs. Steps are queued in the order the
// dialogs will open, and the command called afterwards uses them up. SetUp writes no password
// table, so a test that needs one writes it first.
class PasswordDialog : public ::testing::Test {
 protected:
  void SetUp() override {
    test::CheckWorkspace{"01A", {"c1>c2"}, {}}.write(root);
    test::write_templates(root);
    ctx.sobieu = "01A";
  }

  // The user types text into the password box and presses "1. Đồng ý".
  void type(const std::string& text) {
    // The text is captured by value because the step runs later, inside the command, when this
    // function has long returned.
    ui.expect_dialog("test_password", [text](ui::DialogModel& m) {
      auto& dialog = dynamic_cast<TestPasswordModel&>(m);
      dialog.set_password(text);
      dialog.press_ok();
    });
  }
  void leave_password() {
    ui.expect_dialog("test_password",
                     [](ui::DialogModel& m) { dynamic_cast<TestPasswordModel&>(m).press_exit(); });
  }
  // The maintenance opens; title is what it shows.
  void expect_maintenance(std::string* title = nullptr) {
    // The title is copied out before the dialog closes. A string passed in must outlive the
    // command, since the step writes through the pointer.
    ui.expect_dialog("frmcapnhat_quitac", [title](ui::DialogModel& m) {
      auto& dialog = dynamic_cast<RuleMaintenanceModel&>(m);
      if (title) *title = dialog.title();
      dialog.close_box();
    });
  }
  std::filesystem::path password_table() const {
    return root.host("C:\\huyen\\K362_09\\SysData\\PassWord.dbf");
  }
  // The entries in stored order, read from the file after the command, so that a test sees what
  // was written and not what a dialog holds.
  std::vector<std::string> stored_entries() const {
    auto t = dbf::Table::open(password_table(), dbf::Mode::ReadOnly);
    std::vector<std::string> out;
    for (std::uint32_t r = 1; r <= t->record_count(); ++r)
      out.emplace_back(text::trim(t->raw(r, t->field("MatKhau"))));
    return out;
  }

  // The order of these members matters: ctx is built from root's workspace, so root has to be
  // declared before it.
  test::TempRoot root;
  session::Context ctx{root.workspace()};
  ui::ScriptedUi ui;
};

// Typed text is compared without regard to outer blanks or case, but otherwise whole, and with
// each record of the table.
TEST_F(PasswordDialog, WhatTheBoxMustHoldAgainstTheStoredPasswords) {
  struct Case {
    const char* what;
    std::vector<std::string> stored;
    std::string typed;
    bool accepted;
  };
  // The empty cases differ in the table, not in what is typed: a hash made from an empty text is a
  // password that an empty box meets, while a record left blank is met by nothing.
  const std::vector<Case> cases = {
      {"small letters with blanks against capitals", {"hash:SECRET"}, "  secret ", true},
      {"the whole text must match", {"hash:SECRET"}, "secre", false},
      {"a longer text is not the password", {"hash:SECRET"}, "secrets", false},
      {"any record may hold it", {"hash:OTHER", "hash:SECRET"}, "Secret", true},
      {"an empty box against an empty password, hashed", {"hash:"}, "", true},
      {"blanks against an empty password, hashed", {"hash:"}, "   ", true},
      {"an empty box against a password", {"hash:SECRET"}, "", false},
      {"a blank record is no password", {""}, "", false},
  };
  for (const auto& c : cases) {
    ui.clear_events();
    test::write_passwords(root, c.stored);
    type(c.typed);
    // An accepted password leads straight to the maintenance. A wrong one brings the password
    // dialog back, so a second step is needed to leave it or the command would go on asking.
    if (c.accepted)
      expect_maintenance();
    else
      leave_password();
    congthuc_bieu(ctx, ui);
    // A step left over means that a dialog expected for this case did not open, for example the
    // maintenance after a password that should have been accepted.
    EXPECT_EQ(ui.pending_steps(), 0u) << c.what;
    const auto stops = ui.stops();
    // Looks for the wrong-password message among all the stops, because the warning shown before
    // the dialog is a stop as well.
    const bool told_wrong =
        std::find(stops.begin(), stops.end(), TestPasswordModel::kWrong) != stops.end();
    EXPECT_EQ(told_wrong, !c.accepted) << c.what;
  }
}

TEST_F(PasswordDialog, AWrongPasswordIsToldThenTheWarningAndTheDialogComeAgain) {
  test::write_passwords(root, {"hash:SECRET"});
  type("wrong");
  type("secret");
  expect_maintenance();
  congthuc_bieu(ctx, ui);
  std::vector<std::string> seen;
  // Messages and dialogs are put into one list, so the comparison below checks their order among
  // each other: the warning comes before each showing of the password dialog, also after a wrong
  // try.
  for (const auto& e : ui.events()) seen.push_back(e.kind + ": " + e.text);
  const std::string warning = std::string("stop: ") + TestPasswordModel::kWarning;
  EXPECT_EQ(seen,
            (std::vector<std::string>{warning, "dialog: test_password",
                                      std::string("stop: ") + TestPasswordModel::kWrong, warning,
                                      "dialog: test_password", "dialog: frmcapnhat_quitac"}));
}

TEST_F(PasswordDialog, LeavingThePasswordDialogOpensNothing) {
  test::write_passwords(root, {"hash:SECRET"});
  leave_password();
  congthuc_bieu(ctx, ui);
  EXPECT_EQ(ui.count("dialog"), 1u);
  // Leaving is not a wrong try: the warning is the one message.
  EXPECT_EQ(ui.stops(), std::vector<std::string>{TestPasswordModel::kWarning});
}

TEST_F(PasswordDialog, WithoutThePasswordTableTheCommandEndsNamingIt) {
  congthuc_bieu(ctx, ui);
  // The warning is shown before the table is looked for, so it comes first even when no password
  // can be checked.
  EXPECT_EQ(ui.stops(),
            (std::vector<std::string>{TestPasswordModel::kWarning,
                                      "Không có tệp C:\\huyen\\K362_09\\SysData\\PassWord.dbf!"}));
  EXPECT_EQ(ui.count("dialog"), 0u);
}

TEST_F(PasswordDialog, AClearEntryIsAcceptedOnceAndThenHeldAsItsHash) {
  // An older installation: a narrow field, passwords in the clear.
  test::write_passwords(root, {"ABC", "XYZ"}, 10);
  // The blank and the small letters show that an entry in the clear is compared as loosely as a
  // hashed one.
  type(" abc");
  expect_maintenance();
  congthuc_bieu(ctx, ui);
  EXPECT_EQ(ui.pending_steps(), 0u);

  const auto stored = stored_entries();
  ASSERT_EQ(stored.size(), 2u);
  EXPECT_TRUE(tables::is_password_hash(stored[0])) << stored[0];
  EXPECT_EQ(stored[1], "XYZ") << "only the entry typed is replaced";
  // The dialog's check has already replaced the entry, so this second check of the same password
  // runs against the hash.
  std::string again = "ABC";
  auto accepted = check_system_password(ctx.fs, ctx.paths.teppassword, again);
  // Two questions are asked here: whether the check could be made at all, and below, through the
  // dereference, whether the password was right.
  ASSERT_TRUE(accepted);
  EXPECT_TRUE(*accepted) << "the hash takes the place of the clear entry";
  EXPECT_TRUE(again.empty()) << "the typed text is wiped";

  // Another DBF reader reads the rewritten table, the hash whole.
  TH_SKIP_WITHOUT_LINUX_TOOLS();
  // The script keeps to single quotes because the shell command encloses it in double quotes.
  // Latin-1 gives every byte a character, so decoding cannot fail whatever the field holds.
  const std::string script =
      "import dbfread\n"
      "for r in dbfread.DBF('" +
      password_table().string() +
      "', encoding='latin-1'):\n"
      "    print(r['MatKhau'])\n";
  std::FILE* p = ::popen(("/usr/bin/python3 -c \"" + script + "\"").c_str(), "r");
  ASSERT_NE(p, nullptr);
  std::string out;
  char buf[512];
  // Reads until the pipe is at its end before pclose waits for the interpreter. fread may return
  // less than a full buffer, so exactly n bytes are added each time.
  for (std::size_t n; (n = std::fread(buf, 1, sizeof buf, p)) > 0;) out.append(buf, n);
  ASSERT_EQ(::pclose(p), 0) << out;
  EXPECT_EQ(out, stored[0] + "\nXYZ\n");
}

TEST(SystemPassword, SettingItLeavesOneHashAndRefusesAnEmptyOne) {
  test::TempRoot root;
  const session::Context ctx{root.workspace()};
  test::write_passwords(root, {"OLD", "hash:OLDER"}, 20);
  std::string blank = "   ";
  // Three blanks count as empty. The table is left for the setting below, which must replace both
  // of its entries.
  EXPECT_FALSE(set_system_password(ctx.fs, ctx.paths.teppassword, blank));

  std::string chosen = "New one";
  ASSERT_TRUE(set_system_password(ctx.fs, ctx.paths.teppassword, chosen));
  EXPECT_TRUE(chosen.empty());
  auto t = dbf::Table::open(root.host(ctx.paths.teppassword.str()), dbf::Mode::ReadOnly);
  // Two entries, one clear and one hashed, have become one, so neither of the old passwords can
  // still open the maintenance.
  ASSERT_EQ(t->record_count(), 1u);
  const std::string stored(text::trim(t->raw(1, t->field("MatKhau"))));
  EXPECT_TRUE(tables::is_password_hash(stored));
  // Comparison ignores case, so the capital form is the one to look for if the text had been
  // stored readable.
  EXPECT_EQ(stored.find("NEW"), std::string::npos);
  for (const auto& [typed, accepted] :
       std::vector<std::pair<std::string, bool>>{{"new one", true}, {"OLD", false}}) {
    // The check empties the string it is given, so it gets a copy and typed is still there for the
    // failure message.
    std::string copy = typed;
    auto got = check_system_password(ctx.fs, ctx.paths.teppassword, copy);
    ASSERT_TRUE(got);
    EXPECT_EQ(*got, accepted) << typed;
  }
}

TEST(SystemPassword, ItsScratchTableLiesBesideTheTableNotInTheSystemsTemporaryFolder) {
  test::TempRoot root;
  const session::Context ctx{root.workspace()};
  test::write_passwords(root, {"OLD"});
  // Nothing can be written where the system keeps its temporary files.
  const auto saved = std::getenv("TMPDIR");
  // Copied into a string at once: the pointer from getenv may no longer be valid after the
  // environment is changed. An empty optional records that the variable was not set.
  const std::optional<std::string> tmpdir =
      saved ? std::optional<std::string>(saved) : std::nullopt;
  // Points to a folder below root that this test does not create, so a scratch file opened there
  // would fail and the setting with it.
  test::set_environment("TMPDIR", (root.path() / "khong_co").string());
  std::string chosen = "New one";
  // The result is kept and judged after the variable is restored. An assertion placed here would
  // return on failure and leave the wrong folder to the tests that follow.
  const Status set = set_system_password(ctx.fs, ctx.paths.teppassword, chosen);
  test::set_environment("TMPDIR", tmpdir);
  ASSERT_TRUE(set) << set.error;
  // The scratch table written beside the password table must also be gone once the setting has
  // succeeded.
  for (const auto& e :
       std::filesystem::directory_iterator(root.host(ctx.paths.teppassword.str()).parent_path()))
    EXPECT_EQ(e.path().filename().string().find(".tmp"), std::string::npos) << e.path();
}

TEST(SystemPassword, WhatThePasswordBoxCannotTypeIsRefused) {
  test::TempRoot root;
  const session::Context ctx{root.workspace()};
  test::write_passwords(root, {"OLD"});
  // Taken once before the loop: each refused text must leave the table exactly as it was, not
  // merely still readable.
  const std::string before = test::file_bytes(root.host(ctx.paths.teppassword.str()));
  struct Case {
    const char* what;
    std::string typed;
  };
  // The text with the NUL is built with its length of 5; from the literal alone the string would
  // end after "ab" and the case would test nothing.
  const Case cases[] = {
      {"a tab", "\tPw2\t"},
      {"a NUL byte", std::string("ab\0cd", 5)},
      {"DEL", "ab\x7F"},
      {"longer than the box", std::string(kMaxPasswordLength + 1, 'x')},
  };
  for (const auto& c : cases) {
    std::string typed = c.typed;
    EXPECT_FALSE(set_system_password(ctx.fs, ctx.paths.teppassword, typed)) << c.what;
    // Compared inside EXPECT_TRUE so that a failure prints the case and not the bytes of two
    // tables.
    EXPECT_TRUE(test::file_bytes(root.host(ctx.paths.teppassword.str())) == before) << c.what;
  }
  // As many characters as the box takes, but more bytes, because the last letter needs several in
  // UTF-8. A limit counted in bytes would refuse it.
  std::string longest = std::string(kMaxPasswordLength - 1, 'x') + "ễ";
  EXPECT_TRUE(set_system_password(ctx.fs, ctx.paths.teppassword, longest))
      << "characters are counted, not bytes";
}

TEST_F(PasswordDialog, EachCommandNamesItsRuleTableAndTitle) {
  struct Case {
    // A plain function pointer is enough, since the three commands share one signature.
    void (*command)(session::Context&, ui::Ui&);
    const char* sobieu;
    const char* table;
    const char* title_end;
  };
  const std::vector<Case> cases = {
      {congthuc_bieu, "01A", "QT1A.dbf", "Biểu 01A"},
      {congthuc_bieu, "01B", "QT1B.dbf", "Biểu 01B"},
      {congthuc_bieu, "07", "QT07.dbf", "Biểu 07"},
      {congthuc_bieu, "09", "QT09.dbf", "Biểu 09"},
      {congthuc_quanhe_01a_01b, "01B", "QT1A_1B.dbf", "Quan hệ biểu 1A & 1B"},
      // 01C leaves loaibieu as the selection left it: blanks.
      {congthuc_01c, "01C", "QT_cot_1C.dbf", "    "},
  };
  test::write_passwords(root, {"hash:S"});
  for (const auto& c : cases) {
    // Starts each case from a reset context, so that the table name and title of the case before
    // cannot make this one pass. The form number is set after the reset.
    ctx.reset();
    ctx.sobieu = c.sobieu;
    // The rule table is written under the name the case expects, and the command has to find it
    // from the form number alone.
    test::write_rule_table(root.host(ctx.paths.psysdata.str() + "\\" + c.table), {{1, "c1>c2"}});
    ui.clear_events();
    std::string title;
    type("s");
    expect_maintenance(&title);
    c.command(ctx, ui);
    EXPECT_EQ(ctx.tepquitac.filename(), c.table);
    // The command leaves thoat set when the maintenance has been closed.
    EXPECT_TRUE(ctx.thoat);
    EXPECT_EQ(title, std::string(RuleMaintenanceModel::kTitle) + c.title_end) << c.table;
  }
}

}  // namespace
}  // namespace th::checking
