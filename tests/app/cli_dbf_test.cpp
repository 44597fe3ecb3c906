#include <gtest/gtest.h>
#include <unistd.h>

#include <cstdio>
#include <filesystem>

#include "platform/dbf/table.h"
#include "support/cli_run.h"

namespace th::cli {
namespace {

using test::CliRun;
using test::run_cli;

class CliDbf : public ::testing::Test {
 protected:
  void SetUp() override {
    ASSERT_TRUE(std::filesystem::exists(test::cli_program()));
    path_ =
        std::filesystem::temp_directory_path() / ("cli_dbf_" + std::to_string(::getpid()) + ".F05");
    auto t = dbf::Table::create(path_, {{"dv", 'C', 3}, {"ten", 'C', 12}, {"c1", 'N', 8, 2}});
    ASSERT_TRUE(t.ok()) << t.error();
    t->append_blank();
    t->set_text(1, 0, "05");
    t->set_text(1, 1, "c\xCA\x70, \"\xA8n\"");  // TCVN3 "cấp, "ăn""
    t->set_number(1, 2, 12.5);
    t->append_blank();
    t->set_deleted(2, true);
  }
  void TearDown() override { std::filesystem::remove(path_); }
  std::filesystem::path path_;
};

TEST_F(CliDbf, PrintsTheTableAsCsvWithDeletionFlags) {
  const CliRun r = run_cli({"dbf", path_.string()});
  EXPECT_EQ(r.status, 0);
  EXPECT_EQ(r.out,
            "deleted,dv,ten,c1\n"
            "0,05,\"cấp, \"\"ăn\"\"\",12.50\n"
            "1,,,\n");
}

TEST_F(CliDbf, PrintsTheStructure) {
  const CliRun r = run_cli({"dbf", "--info", path_.string()});
  EXPECT_EQ(r.status, 0);
  EXPECT_EQ(r.out,
            "variant: dBASE III (0x03)\ncode page: 0x00\nrecords: 2\n\n"
            "field,type,length,decimals\ndv,C,3,0\nten,C,12,0\nc1,N,8,2\n");
}

TEST_F(CliDbf, ReportsAFileThatIsNoTable) {
  const auto bad = path_.string() + ".bad";
  std::FILE* f = std::fopen(bad.c_str(), "wb");
  std::fputs("not a table", f);
  std::fclose(f);
  const CliRun r = run_cli({"dbf", bad});
  std::filesystem::remove(bad);
  EXPECT_EQ(r.status, 1);
  EXPECT_NE(r.err.find(bad), std::string::npos) << r.err;
  EXPECT_EQ(run_cli({"dbf"}).status, 2);
}

}  // namespace
}  // namespace th::cli
