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

#include "platform/dbf/table.h"
#include "support/cli_run.h"
#include "support/host.h"
#include "tables/template_fields.h"

namespace {

namespace fs = std::filesystem;
using th::test::run_cli;

constexpr const char* kPython = "/usr/bin/python3";

class CliAppend : public ::testing::Test {
 protected:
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

  const std::string tag = std::to_string(th::test::process_id()) + "_" +
                          ::testing::UnitTest::GetInstance()->current_test_info()->name();
  const fs::path root = fs::temp_directory_path() / ("th_cli_append_" + tag);
  const fs::path side = fs::temp_directory_path() / ("th_cli_append_side_" + tag);
};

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
  std::ofstream(side / "write.py") << script;
  for (const char* kind : {"db3", "vfp"}) {
    SCOPED_TRACE(kind);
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
    EXPECT_EQ(run.err.substr(run.err.size() - std::string("Kết thúc cập nhật!\n").size()),
              "Kết thúc cập nhật!\n");
    auto data = th::dbf::Table::open(data_file(), th::dbf::Mode::ReadOnly);
    ASSERT_TRUE(data);
    ASSERT_EQ(data->record_count(), before + 2);
    const auto first = before + 1, second = before + 2;
    EXPECT_EQ(data->raw(first, data->field("dv")), "05 ") << "normalised after the append";
    EXPECT_EQ(data->raw(first, data->field("dl")), "12\xae  ");
    EXPECT_EQ(data->number(first, data->field("c2")), 11);
    EXPECT_EQ(data->raw(second, data->field("dv")), "07 ");
    EXPECT_EQ(data->number(second, data->field("c1")), 9);
    EXPECT_EQ(data->number(second, data->field("loi")), 0);
  }
}

TEST_F(CliAppend, WithoutYesOnlyTheCheckIsShown) {
  const auto copy = side / "H01A0509.F05";
  fs::copy_file(data_file(), copy);
  const auto size = fs::file_size(data_file());
  const auto run = run_cli(root, {"append", "--form", "01A", "--from", copy.string()});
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
    t->set_mode(th::dbf::Mode::Buffered);
    for (std::uint32_t r = 1; r <= added; ++r) {
      t->append_blank();
      t->set_text(r, 0, "07");
      t->set_text(r, 1, std::to_string(100 + r % 200));
      t->set_number(r, 2, r % 1000);
    }
    t->save_all();
  }
  const auto old_count = th::dbf::Table::open(data_file(), th::dbf::Mode::ReadOnly)->record_count();
  const std::vector<std::string> append = {"--root", root.string(), "append",        "--form",
                                           "01A",    "--from",      source.string(), "--yes"};
  // One whole run shows how long an append takes; the kills land across it.
  const auto t0 = std::chrono::steady_clock::now();
  ASSERT_EQ(th::test::ChildProcess(th::test::cli_program(), append).wait(), 0);
  const auto whole = std::chrono::steady_clock::now() - t0;
  std::uint32_t expected = old_count + added;
  std::mt19937 random(42);
  for (int kill_no = 0; kill_no < 12; ++kill_no) {
    th::test::ChildProcess child(th::test::cli_program(), append);
    std::this_thread::sleep_for(whole * (random() % 1000) / 1000);
    child.kill();
    auto data = th::dbf::Table::open(data_file(), th::dbf::Mode::ReadOnly);
    ASSERT_TRUE(data) << "kill " << kill_no << ": " << data.error();
    const auto count = data->record_count();
    ASSERT_TRUE(count == expected || count == expected + added)
        << "kill " << kill_no << ": " << count << " records";
    expected = count;
  }
}

TEST_F(CliAppend, BackupReportsTheCopyAndNamesTheFolderOfAFailure) {
  const auto copied = run_cli(root, {"backup", "--form", "01A", "--to", side.string()});
  EXPECT_EQ(copied.status, 0);
  EXPECT_EQ(copied.err, "Đã copy tệp: H01A0609.F05 ; \nKết thúc copy!\n");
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
