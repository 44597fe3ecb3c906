// tonghop-cli consolidate over the demo workspace: a folder of district files
// of which some are appended, some refused and some skipped, a second run
// that knows what the first took, and all or nothing under SIGKILL.
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <chrono>
#include <filesystem>
#include <fstream>
#include <random>
#include <thread>

#include "platform/dbf/table.h"
#include "support/cli_run.h"
#include "support/csv_rows.h"
#include "support/host.h"
#include "tables/template_fields.h"

namespace {

namespace fs = std::filesystem;
using ::testing::ElementsAre;
using ::testing::HasSubstr;
using th::test::run_cli;

class CliConsolidate : public ::testing::Test {
 protected:
  CliConsolidate() {
    fs::remove_all(root);
    EXPECT_EQ(run_cli(root, {"init-demo"}).status, 0);
    EXPECT_EQ(run_cli(root, {"select", "--form", "01A"}).status, 0);
    fs::create_directories(folder);
  }
  ~CliConsolidate() override {
    fs::remove_all(root);
    fs::remove_all(folder);
  }
  fs::path data_file() const { return root / "B01A_09/Data/H01A0609.F05"; }
  std::uint32_t records() const {
    return th::dbf::Table::open(data_file(), th::dbf::Mode::ReadOnly)->record_count();
  }

  // A district's data file in the folder: count records of unit office,
  // article 100 + r % 50, c1 = r; bad puts "1.5" in c2 of its first record.
  void district(const std::string& name, const std::string& office, std::uint32_t count,
                bool bad = false) {
    auto t = th::dbf::Table::create(folder / name, th::tables::template_01ab_fields());
    t->set_mode(th::dbf::Mode::Buffered);
    for (std::uint32_t r = 1; r <= count; ++r) {
      t->append_blank();
      t->set_text(r, 0, office);
      t->set_text(r, 1, std::to_string(100 + r % 50));
      t->set_number(r, 2, r % 1000);
    }
    t->save_all();
    t->close();
    if (!bad) return;
    // As another program may leave it: bytes that are no whole number.
    auto raw = th::test::file_bytes(folder / name);
    const auto header = static_cast<std::size_t>(static_cast<unsigned char>(raw[8]) |
                                                 static_cast<unsigned char>(raw[9]) << 8);
    raw.replace(header + 1 + 3 + 5 + 6, 6, "   1.5");
    std::ofstream(folder / name, std::ios::binary | std::ios::trunc) << raw;
  }

  // Runs the verb over the folder; its run in last.
  void consolidate(bool yes) {
    std::vector<std::string> words{"consolidate", "--form", "01A", "--from", folder.string()};
    if (yes) words.push_back("--yes");
    last = run_cli(root, words);
  }

  const std::string tag = std::to_string(th::test::process_id()) + "_" +
                          ::testing::UnitTest::GetInstance()->current_test_info()->name();
  const fs::path root = fs::temp_directory_path() / ("th_cli_consolidate_" + tag);
  const fs::path folder = fs::temp_directory_path() / ("th_cli_consolidate_from_" + tag);
  th::test::CliRun last;
};

TEST_F(CliConsolidate, FiveDistrictFiles_AppendedRefusedSkipped_ThenKnownAsTaken) {
  district("H01A0609.F06", "06", 3);
  fs::copy_file(folder / "H01A0609.F06", folder / "H01A0609.F07");  // the same bytes again
  district("H01A0509.F08", "08", 2);                                // another period
  district("H01A0609.F09", "09", 4, /*bad=*/true);                  // a figure that is no number
  std::ofstream(folder / "ghichu.txt") << "not a data file";
  const auto before = records();

  consolidate(false);
  EXPECT_EQ(last.status, 1) << last.err;
  EXPECT_EQ(records(), before);
  auto rows = th::test::csv_rows(last.out);
  ASSERT_EQ(rows.size(), 6u) << last.out;
  EXPECT_THAT(rows[0],
              ElementsAre("file", "office", "form", "period", "records", "outcome", "reason"));
  // In the order of the names: capitals before small letters.
  EXPECT_THAT(rows[1], ElementsAre("H01A0509.F08", "08", "01A", "05/09", "2", "refused",
                                   "thuộc kỳ 05/09, không phải kỳ của tệp dữ liệu"));
  EXPECT_THAT(rows[2], ElementsAre("H01A0609.F06", "06", "01A", "06/09", "3", "would append", ""));
  EXPECT_THAT(rows[3], ElementsAre("H01A0609.F07", "07", "01A", "06/09", "3", "refused",
                                   "trùng nội dung với tệp H01A0609.F06"));
  EXPECT_EQ(rows[4][5], "refused");
  EXPECT_THAT(rows[4][6], HasSubstr("bản ghi số 1, trường c2 không phải là số"));
  EXPECT_THAT(rows[5], ElementsAre("ghichu.txt", "", "", "", "0", "skipped",
                                   "tên tệp không theo quy tắc đặt tên tệp dữ liệu"));

  consolidate(true);
  ASSERT_EQ(last.status, 0) << last.err;
  EXPECT_THAT(last.err, HasSubstr("Kết thúc cập nhật!"));
  EXPECT_EQ(records(), before + 3);
  rows = th::test::csv_rows(last.out);
  ASSERT_EQ(rows.size(), 6u) << last.out;
  EXPECT_EQ(rows[2][5], "appended");

  // The history knows the file it took, and a file of the same office and period.
  consolidate(true);
  EXPECT_EQ(records(), before + 3);
  rows = th::test::csv_rows(last.out);
  ASSERT_EQ(rows.size(), 6u) << last.out;
  EXPECT_EQ(rows[2][5], "refused");
  EXPECT_THAT(rows[2][6], HasSubstr("tệp này đã bổ sung ngày "));
}

TEST_F(CliConsolidate, AKillLeavesNoneOrAllOfTheFiles) {
  const std::uint32_t each = 100'000;
  for (const char* office : {"11", "12", "13"})
    district(std::string("H01A0609.F") + office, office, each);
  const auto old_count = records();
  const std::vector<std::string> words = {"--root", root.string(), "consolidate",   "--form",
                                          "01A",    "--from",      folder.string(), "--yes"};
  // How long a whole run takes, on a copy of the workspace; the kills land across it.
  const fs::path copy = root.string() + "_timing";
  fs::copy(root, copy, fs::copy_options::recursive);
  auto timing = words;
  timing[1] = copy.string();
  const auto t0 = std::chrono::steady_clock::now();
  ASSERT_EQ(th::test::ChildProcess(th::test::cli_program(), timing).wait(), 0);
  const auto whole = std::chrono::steady_clock::now() - t0;
  fs::remove_all(copy);

  std::mt19937 random(7);
  bool in = false;
  for (int kill_no = 0; kill_no < 10; ++kill_no) {
    th::test::ChildProcess child(th::test::cli_program(), words);
    std::this_thread::sleep_for(whole * (random() % 1000) / 1000);
    child.kill();
    const auto count = records();
    ASSERT_TRUE(count == old_count || count == old_count + 3 * each)
        << "kill " << kill_no << ": " << count << " records";
    // Once in, the files are known: no later run takes them again.
    ASSERT_FALSE(in && count != old_count + 3 * each) << "kill " << kill_no;
    in = count != old_count;
  }
}

}  // namespace
