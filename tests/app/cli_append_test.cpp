// tonghop-cli append and backup over the demo workspace: tables written by an
// independent writer appended field for field, the append all or nothing
// under SIGKILL, and the backup's messages and failure report.
#include <gtest/gtest.h>

#include <chrono>
#include <filesystem>
#include <fstream>
#include <random>
#include <sstream>
#include <thread>

#include "entry/append_file.h"
#include "entry/exchange_check.h"
#include "entry/normalise.h"
#include "platform/dbf/table.h"
#include "platform/ui/scripted_ui.h"
#include "session/khoi_tao_bien.h"
#include "support/cli_run.h"
#include "support/host.h"
#include "tables/template_fields.h"

namespace {

namespace fs = std::filesystem;
using th::test::run_cli;

// Each test runs the command line program on a demo workspace of its own and checks its messages,
// its exit status and what is left in the 01A data file. Source files are made in a side folder
// outside the workspace, by an independent dbf writer, by the program's own table code or by
// copying the data file, and are then handed to the verb. Results are read back as raw bytes or
// through tables opened read-only. Some tests also kill the child, cap its file size, or run the
// menu command in this process to compare it with the verb.
constexpr const char* kPython = "/usr/bin/python3";

class CliAppend : public ::testing::Test {
 protected:
  // The body can use root and side although they stand below it, since all members are initialised
  // before it runs. A constructor cannot hold an ASSERT, which returns, so a failed set-up is only
  // recorded here and the test still starts.
  CliAppend() {
    fs::remove_all(root);
    EXPECT_EQ(run_cli(root, {"init-demo"}).status, 0);
    EXPECT_EQ(run_cli(root, {"select", "--form", "01A"}).status, 0);
    fs::create_directories(side);
  }
  ~CliAppend() override {
    fs::remove_all(root);
    fs::remove_all(side);
  }
  fs::path data_file() const { return root / "B01A_09/Data/H01A0609.F05"; }

  // The process id and the test name keep runs side by side out of each other's folders. It must
  // stay above root and side: members are initialised in the order of their declaration, and both
  // paths are built from it.
  const std::string tag = std::to_string(th::test::process_id()) + "_" +
                          ::testing::UnitTest::GetInstance()->current_test_info()->name();
  const fs::path root = fs::temp_directory_path() / ("th_cli_append_" + tag);
  const fs::path side = fs::temp_directory_path() / ("th_cli_append_side_" + tag);
};

// Three records are written and the second is marked deleted, so the check counts 3 records with 1
// deleted while the data file grows by 2. The record of unit 07 therefore lands directly after
// that of unit 5.
TEST_F(CliAppend, TablesOfAnIndependentWriterAppendFieldForField) {
  TH_SKIP_WITHOUT_LINUX_TOOLS();
  if (std::system((std::string(kPython) + " -c 'import dbf' 2>/dev/null").c_str()) != 0)
    GTEST_SKIP() << "python3-dbf is not installed";
  // dl carries TCVN3 bytes ("12đ"): they must arrive as they were, whatever
  // code page the writer marked.
  const std::string script = R"(
import sys, dbf
path, kind = sys.argv[1], sys.argv[2]
t = dbf.Table(path, 'dv C(3); dl C(5); c1 N(6,0); c2 N(8,0); ghi C(10)',
              dbf_type=kind, codepage='cp1252')
t.open(dbf.READ_WRITE)
t.append(('5', '12' + bytes([0xae]).decode('cp1252'), 7, 11, 'x'))
t.append(('06', '13', 8, 12, 'y'))
t.append(('07', '14', 9, 13, 'z'))
dbf.delete(t[1])
t.close()
)";
  // The unnamed stream is destroyed at the end of this statement, so the script is flushed and
  // closed before python reads it.
  std::ofstream(side / "write.py") << script;
  // The second kind is appended to the file that the first has already grown, which is why the
  // record count is read anew in each pass.
  for (const char* kind : {"db3", "vfp"}) {
    SCOPED_TRACE(kind);
    // db3 gives H01A0609.F06 and vfp gives H01A0609.F07, so the two passes never hand over the
    // same name.
    const auto source = side / (std::string("H01A0609.F") + (kind[0] == 'd' ? "06" : "07"));
    // python3-dbf gives every table it writes the extension .dbf.
    const auto written = side / (std::string(kind) + ".dbf");
    ASSERT_EQ(std::system((std::string(kPython) + " " + (side / "write.py").string() + " " +
                           written.string() + " " + kind)
                              .c_str()),
              0);
    fs::rename(written, source);
    const auto before = th::dbf::Table::open(data_file(), th::dbf::Mode::ReadOnly)->record_count();
    const auto run = run_cli(root, {"append", "--form", "01A", "--from", source.string(), "--yes"});
    ASSERT_EQ(run.status, 0) << run.err;
    EXPECT_NE(run.err.find("3 bản ghi, trong đó 1 bản ghi đã đánh dấu xóa"), std::string::npos)
        << run.err;
    EXPECT_NE(run.err.find("Tệp nguồn của đơn vị"), std::string::npos) << run.err;
    // Only the tail is compared, so the closing message must be the last thing the program prints.
    EXPECT_EQ(run.err.substr(run.err.size() - std::string("Kết thúc cập nhật!\n").size()),
              "Kết thúc cập nhật!\n");
    auto data = th::dbf::Table::open(data_file(), th::dbf::Mode::ReadOnly);
    ASSERT_TRUE(data);
    ASSERT_EQ(data->record_count(), before + 2);
    const auto first = before + 1, second = before + 2;
    EXPECT_EQ(data->raw(first, data->field("dv")), "05 ") << "normalised after the append";
    // Five bytes, the width of dl: two digits, the TCVN3 byte unchanged and two blanks of padding.
    // The blank after \xae also ends the hex escape.
    EXPECT_EQ(data->raw(first, data->field("dl")), "12\xae  ");
    EXPECT_EQ(data->number(first, data->field("c2")), 11);
    EXPECT_EQ(data->raw(second, data->field("dv")), "07 ");
    EXPECT_EQ(data->number(second, data->field("c1")), 9);
    // The source has no field loi, so the appended record must hold zero there.
    EXPECT_EQ(data->number(second, data->field("loi")), 0);
  }
}

TEST_F(CliAppend, WithoutYesOnlyTheCheckIsShown) {
  // The copy has the very bytes of the data file and differs only in its name, so period 05/09 in
  // the message can come only from the name.
  const auto copy = side / "H01A0509.F05";
  fs::copy_file(data_file(), copy);
  const auto size = fs::file_size(data_file());
  const auto run = run_cli(root, {"append", "--form", "01A", "--from", copy.string()});
  // Stopping at the check counts as not done: the status is 1 although nothing failed.
  EXPECT_EQ(run.status, 1);
  EXPECT_NE(run.err.find("Tệp nguồn thuộc kỳ 05/09, tệp dữ liệu thuộc kỳ 06/09."),
            std::string::npos)
      << run.err;
  EXPECT_EQ(run.err.find("Kết thúc cập nhật!"), std::string::npos);
  EXPECT_EQ(fs::file_size(data_file()), size);
}

TEST_F(CliAppend, AKillLeavesAllOldOrAllOldPlusAllNewRecords) {
  const std::uint32_t added = 300'000;
  const auto source = side / "H01A0609.F07";
  {
    auto t = th::dbf::Table::create(source, th::tables::template_01ab_fields());
    // Records are collected in the buffer and written out by save_all, which has to come before
    // the table goes out of scope and the program is started on it.
    t->set_mode(th::dbf::Mode::Buffered);
    for (std::uint32_t r = 1; r <= added; ++r) {
      t->append_blank();
      t->set_text(r, 0, "7");  // gains its zero in the same write as the append
      // The articles run through 100 to 299: r = 199 gives 299 and r = 200 starts again at 100.
      t->set_text(r, 1, std::to_string(100 + r % 200));
      t->set_number(r, 2, r % 1000);
    }
    t->save_all();
  }
  // Taken before the first run, because the loop below checks every record above this number,
  // those of earlier runs included.
  const auto old_count = th::dbf::Table::open(data_file(), th::dbf::Mode::ReadOnly)->record_count();
  const std::vector<std::string> append = {"--root", root.string(), "append",        "--form",
                                           "01A",    "--from",      source.string(), "--yes"};
  // One whole run shows how long an append takes; the kills land across it.
  const auto t0 = std::chrono::steady_clock::now();
  ASSERT_EQ(th::test::ChildProcess(th::test::cli_program(), append).wait(), 0);
  const auto whole = std::chrono::steady_clock::now() - t0;
  // The timed run has already added its records, so the first kill may find this count or 300,000
  // more.
  std::uint32_t expected = old_count + added;
  std::mt19937 random(42);
  for (int kill_no = 0; kill_no < 12; ++kill_no) {
    th::test::ChildProcess child(th::test::cli_program(), append);
    // The delay is 0 to 999 thousandths of a whole run; a draw of 250 waits a quarter of it. The
    // multiplication must come before the division, since random() % 1000 / 1000 on its own is
    // zero in whole numbers.
    std::this_thread::sleep_for(whole * (random() % 1000) / 1000);
    child.kill();
    // The table is opened straight after the kill, with no other run of the program between that
    // could have put it in order.
    auto data = th::dbf::Table::open(data_file(), th::dbf::Mode::ReadOnly);
    ASSERT_TRUE(data) << "kill " << kill_no << ": " << data.error();
    const auto count = data->record_count();
    ASSERT_TRUE(count == expected || count == expected + added)
        << "kill " << kill_no << ": " << count << " records";
    const int dv = data->field("dv");
    for (std::uint32_t r = old_count + 1; r <= count; ++r)
      ASSERT_EQ(data->raw(r, dv), "07 ") << "kill " << kill_no << ": record " << r;
    // A kill may land after the append is complete. What was found then becomes the base of the
    // next round, which again allows that count or 300,000 more.
    expected = count;
  }
}

// The messages of a run of tonghop-cli, the exchange check's text aside.
std::vector<std::string> messages_of(const std::string& err) {
  std::vector<std::string> lines;
  std::istringstream in(err);
  // The order of the three tests in the loop matters: the flag is raised before the push and
  // lowered after it, so both the opening line of the check and its closing question are left out.
  bool in_check = false;
  for (std::string line; std::getline(in, line);) {
    if (line.starts_with("Bổ sung vào tệp ")) in_check = true;
    if (!in_check) lines.push_back(line);
    if (line == "Đồng ý bổ sung?") in_check = false;
  }
  return lines;
}

// The verb runs on root and the menu command on a copy of root, both from the same state, and must
// then agree in messages and in every byte of the data file. One case appends, one is left at the
// check and one is refused for a damaged figure.
TEST_F(CliAppend, TheVerbIsTheMenuCommandItLeavesTheSameFileAndMessages) {
  // One-character units in the data file and in the source: whatever the
  // append does, the normalisation that follows pads them.
  {
    auto data = th::dbf::Table::open(data_file());
    data->set_text(1, data->field("dv"), "5");
  }
  const auto good = side / "H01A0609.F07";
  const auto bad = side / "H01A0609.F08";
  for (const auto& path : {good, bad}) {
    auto t = th::dbf::Table::create(path, th::tables::template_01ab_fields());
    for (std::uint32_t r = 1; r <= 3; ++r) {
      t->append_blank();
      t->set_text(r, 0, "7");
      t->set_text(r, 1, std::to_string(100 + r));
      t->set_number(r, 2, r);
    }
  }
  {
    std::string bytes = th::test::file_bytes(bad);
    // The index steps over the one-byte end mark that closes the table.
    bytes[bytes.size() - 2] = 'x';  // the last figure of the last record
    std::ofstream(bad, std::ios::binary | std::ios::trunc) << bytes;
  }
  struct Case {
    const char* name;
    fs::path from;
    bool yes;
  };
  const Case cases[] = {
      {"appended", good, true},
      {"left at the check", good, false},
      {"refused", bad, true},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    const auto menu_root = side / "menu";
    fs::remove_all(menu_root);
    // The copy must be taken before the verb runs, or the menu command would start from a file
    // already changed. Root itself is not reset, so the later cases start from what the earlier
    // ones left.
    fs::copy(root, menu_root, fs::copy_options::recursive);

    std::vector<std::string> words{"append", "--form", "01A", "--from", c.from.string()};
    if (c.yes) words.push_back("--yes");
    const auto run = run_cli(root, words);
    // The name is compared as a std::string; two plain pointers would be compared by address.
    EXPECT_EQ(run.status, c.name == std::string("appended") ? 0 : 1) << run.err;

    th::session::Context ctx{th::files::Workspace(menu_root)};
    ctx.sobieu = "01A";
    th::ui::ScriptedUi ui;
    ui.answer_open_file(c.from);
    ui.expect_dialog("xacnhan_bosung", [&](th::ui::DialogModel& d) {
      // A cast to a reference throws std::bad_cast when the dialog is of another type, so a wrong
      // dialog cannot pass unnoticed.
      auto& confirm = dynamic_cast<th::entry::ExchangeConfirmModel&>(d);
      c.yes ? confirm.agree() : confirm.leave();
    });
    th::entry::bosung_tep_khac(ctx, ui);

    EXPECT_EQ(messages_of(run.err), ui.stops());
    const auto menu_file = menu_root / "B01A_09/Data/H01A0609.F05";
    // EXPECT_TRUE around the comparison keeps two whole binary files out of the failure message.
    EXPECT_TRUE(th::test::file_bytes(data_file()) == th::test::file_bytes(menu_file));
    auto data = th::dbf::Table::open(data_file(), th::dbf::Mode::ReadOnly);
    EXPECT_EQ(data->raw(1, data->field("dv")), "05 ") << "normalised in every case";
  }
}

TEST_F(CliAppend, NormaliseIsTheNormalisationOfTheFormsCommands) {
  for (const char* form : {"01A", "01C"}) {
    SCOPED_TRACE(form);
    ASSERT_EQ(run_cli(root, {"select", "--form", form}).status, 0);
    th::session::Context ctx{th::files::Workspace(root)};
    ctx.sobieu = form;
    th::session::khoi_tao_bien(ctx, th::session::k::chuyen, form);
    // The path is read from ctx only after khoi_tao_bien has run for this form.
    const auto file = ctx.fs.host_or_throw(ctx.tepdulieu);
    // The table is local to the lambda, so it is closed before either normalisation opens the
    // file.
    const auto spoil = [&] {
      auto data = th::dbf::Table::open(file);
      data->set_text(1, data->field("dv"), "5");
    };
    spoil();
    ASSERT_EQ(run_cli(root, {"normalise", "--form", form}).status, 0);
    const std::string by_verb = th::test::file_bytes(file);
    // The file is spoilt a second time so that the call in this process has the same work to do;
    // otherwise it would meet a file already normalised and equality would show nothing.
    spoil();
    th::ui::ScriptedUi ui;
    th::entry::normalise_data_file(ctx, ui, ctx.tepdulieu);
    EXPECT_TRUE(th::test::file_bytes(file) == by_verb);
    EXPECT_EQ(th::dbf::Table::open(file, th::dbf::Mode::ReadOnly)->raw(1, 0), "05 ");
  }
}

TEST_F(CliAppend, AMissingSourceIsNamedAndARepeatedFromIsAUsageError) {
  const auto missing = side / "khong_co.F05";
  const auto run = run_cli(root, {"append", "--form", "01A", "--from", missing.string(), "--yes"});
  EXPECT_EQ(run.status, 1);
  EXPECT_EQ(messages_of(run.err)[1], "Không có tệp " + missing.string() + ": không bổ sung!");
  const auto twice = run_cli(root, {"append", "--form", "01A", "--from", missing.string(), "--from",
                                    data_file().string(), "--yes"});
  // Usage errors give 2, failures at work give 1. The missing first source plays no part here, as
  // the repeated option is refused with the usage text.
  EXPECT_EQ(twice.status, 2);
  EXPECT_NE(twice.err.find("Usage: tonghop-cli append"), std::string::npos) << twice.err;
}

TEST_F(CliAppend, AFileSizeLimitEndsBackupAndAppendAtTheirMessageLeavingNothing) {
  TH_SKIP_WITHOUT_LINUX_TOOLS();
  // The messages come through a pipe, which no file-size limit stops.
  const auto limited = [&](const std::vector<std::string>& words, int& status) {
    // With a limit of 0 no regular file can grow. exec puts the program in the shell's place, so
    // the status is the program's own.
    std::string cmd = "ulimit -f 0; exec " +
                      th::test::shell_quoted(th::test::cli_program().string()) + " --root " +
                      th::test::shell_quoted(root.string());
    for (const auto& w : words) cmd += " " + th::test::shell_quoted(w);
    return th::test::run_command(cmd + " 2>&1", status);
  };
  int status = -1;
  const auto backup = limited({"backup", "--form", "01A", "--to", side.string()}, status);
  EXPECT_EQ(status, 1) << backup;
  EXPECT_EQ(backup,
            "Không copy được tệp H01A0609.F05 vào thư mục " + side.string() +
                ": không còn chỗ ghi (đĩa đã đầy hoặc tệp đã tới giới hạn kích thước)!\nKết thúc "
                "copy!\n");
  EXPECT_TRUE(fs::is_empty(side)) << "no copy, whole or partial, and no temporary file";

  const auto copy = side / "H01A0609.F07";
  // The limit binds only the shell started by the lambda and what it runs, so the test itself can
  // still copy. The copy has to wait until side has been found empty.
  fs::copy_file(data_file(), copy);
  const std::string before = th::test::file_bytes(data_file());
  const auto append =
      limited({"append", "--form", "01A", "--from", copy.string(), "--yes"}, status);
  EXPECT_EQ(status, 1) << append;
  EXPECT_EQ(append.find("Kết thúc cập nhật!"), std::string::npos) << append;
  EXPECT_TRUE(th::test::file_bytes(data_file()) == before);
  for (const auto& e : fs::directory_iterator(data_file().parent_path()))
    EXPECT_EQ(e.path().string().find(".tmp"), std::string::npos) << e.path();
}

TEST_F(CliAppend, ABackupRemovesTheLeftoverOfAKilledCopyIntoItsFolder) {
  // Above the largest process id a system gives (2^22): no process runs under it.
  const unsigned long dead = 4'194'305;
  // The names are built from the data file's name, .tmp, a process id and a number after the dash.
  // Of the three files only this one has both the name being backed up and an id that no process
  // runs under.
  const auto dead_leftover = side / ("H01A0609.F05.tmp" + std::to_string(dead) + "-0");
  const auto live_leftover =
      side / ("H01A0609.F05.tmp" + std::to_string(th::test::process_id()) + "-7");
  const auto other = side / ("H01A0509.F05.tmp" + std::to_string(dead) + "-0");
  for (const auto& p : {dead_leftover, live_leftover, other}) std::ofstream(p) << "part";
  EXPECT_EQ(run_cli(root, {"backup", "--form", "01A", "--to", side.string()}).status, 0);
  EXPECT_FALSE(fs::exists(dead_leftover));
  EXPECT_TRUE(fs::exists(live_leftover)) << "a copy still being written is left alone";
  EXPECT_TRUE(fs::exists(other)) << "only the leftovers of this file's copies go";
}

TEST_F(CliAppend, BackupReportsTheCopyAndNamesTheFolderOfAFailure) {
  const auto copied = run_cli(root, {"backup", "--form", "01A", "--to", side.string()});
  EXPECT_EQ(copied.status, 0);
  EXPECT_EQ(copied.err, "Đã copy tệp: H01A0609.F05 ; \nKết thúc copy!\n");
  // Ten bytes stand in for the older copy, so the equal sizes below show that it was replaced.
  std::ofstream(side / "H01A0609.F05", std::ios::trunc) << "older copy";
  EXPECT_EQ(run_cli(root, {"backup", "--form", "01A", "--to", side.string() + "/"}).status, 0);
  EXPECT_EQ(fs::file_size(side / "H01A0609.F05"), fs::file_size(data_file()))
      << "an older copy is replaced without a question, with or without a trailing separator";

  const auto missing = side / "khong_co";
  const auto failed = run_cli(root, {"backup", "--form", "01A", "--to", missing.string()});
  EXPECT_EQ(failed.status, 1);
  EXPECT_EQ(failed.err, "Không copy được tệp H01A0609.F05 vào thư mục " + missing.string() +
                            ": thư mục không tồn tại!\nKết thúc copy!\n");
  EXPECT_FALSE(fs::exists(missing)) << "nothing is created on the way";
  // A form without a data file of the period has nothing to copy.
  fs::remove(root / "B07_09" / "Data" / "H070609.F05");
  EXPECT_EQ(run_cli(root, {"backup", "--form", "07", "--to", side.string()}).err,
            "Không có tệp để copy!\nKết thúc copy!\n");
}

}  // namespace
