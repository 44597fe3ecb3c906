/*
 * Runs the dbf verb of tonghop-cli on small tables and compares its CSV, its messages and its exit
 * status with exact texts. One fixture builds a table without memos through the project's own
 * dbf::Table, so the expected CSV is written out by hand. The other lets Python write tables with
 * memo files and read them back, which gives an independent text to compare with, and skips its
 * tests where the Python modules are absent. Both work under temporary names that hold the process
 * id and remove them afterwards.
 */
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
    // A fatal failure in SetUp keeps the test body from running, so a program that was not built
    // is reported here and not as a wrong output.
    ASSERT_TRUE(std::filesystem::exists(test::cli_program()));
    path_ =
        std::filesystem::temp_directory_path() / ("cli_dbf_" + std::to_string(::getpid()) + ".F05");
    // Fields are counted from 0 and records from 1 in the calls below, so set_text(1, 1, ...)
    // fills the field ten of the first record.
    auto t = dbf::Table::create(path_, {{"dv", 'C', 3}, {"ten", 'C', 12}, {"c1", 'N', 8, 2}});
    ASSERT_TRUE(t.ok()) << t.error();
    t->append_blank();
    t->set_text(1, 0, "05");
    // The text holds a comma and quotes on purpose: the CSV must put the cell in quotes, double
    // the inner ones and turn the TCVN3 bytes into UTF-8.
    t->set_text(1, 1, "c\xCA\x70, \"\xA8n\"");  // TCVN3 "cấp, "ăn""
    t->set_number(1, 2, 12.5);
    t->append_blank();
    // A blank record that is marked deleted is still printed, with 1 in the first column. Its
    // blank number gives an empty cell, not 0.00.
    t->set_deleted(2, true);
  }
  void TearDown() override { std::filesystem::remove(path_); }
  std::filesystem::path path_;
};

TEST_F(CliDbf, PrintsTheTableAsCsvWithDeletionFlags) {
  const CliRun r = run_cli({"dbf", path_.string()});
  EXPECT_EQ(r.status, 0);
  // The number 12.5 comes out as 12.50 because the field c1 has two decimals.
  EXPECT_EQ(r.out,
            "deleted,dv,ten,c1\n"
            "0,05,\"cấp, \"\"ăn\"\"\",12.50\n"
            "1,,,\n");
}

TEST_F(CliDbf, PrintsTheStructure) {
  const CliRun r = run_cli({"dbf", "--info", path_.string()});
  EXPECT_EQ(r.status, 0);
  // The count of 2 includes the deleted record.
  EXPECT_EQ(r.out,
            "variant: dBASE III (0x03)\ncode page: 0x00\nrecords: 2\n\n"
            "field,type,length,decimals\ndv,C,3,0\nten,C,12,0\nc1,N,8,2\n");
}

TEST_F(CliDbf, ReportsAFileThatIsNoTable) {
  const auto bad = path_.string() + ".bad";
  // These 11 bytes are shorter than the 32 bytes that begin a dBASE header, so the file cannot be
  // opened as a table.
  std::FILE* f = std::fopen(bad.c_str(), "wb");
  std::fputs("not a table", f);
  std::fclose(f);
  const CliRun r = run_cli({"dbf", bad});
  std::filesystem::remove(bad);
  EXPECT_EQ(r.status, 1);
  EXPECT_NE(r.err.find(bad), std::string::npos) << r.err;
  // A missing file name is a usage error with status 2, apart from the status 1 of a file that
  // cannot be read.
  EXPECT_EQ(run_cli({"dbf"}).status, 2);
}

}  // namespace
}  // namespace th::cli

namespace th::cli {
namespace {

constexpr const char* kPython = "/usr/bin/python3";

// python3-dbf writes a table with a memo field; dbfread reads it back as the
// CSV that the dbf verb prints.
constexpr const char* kWriteMemos = R"(import sys, dbf
path, kind = sys.argv[1], sys.argv[2]
t = dbf.Table(path, 'title C(20); note M', dbf_type=kind)
t.open(dbf.READ_WRITE)
for row in [('one', 'First note'), ('two', ''), ('three', 'x' * 700 + ' end'),
            ('four', 'Line 1\nLine 2, "quoted"')]:
    t.append(row)
t.close()
)";
// dbfread passes deleted records over, so the first column can be a fixed 0. Missing values become
// empty cells and blanks at the right are cut, as in the CSV of the dbf verb. The line end is set
// because Python's csv writer would otherwise end rows with a carriage return and a line feed.
constexpr const char* kReadMemos = R"(import sys, csv, dbfread
t = dbfread.DBF(sys.argv[1])
w = csv.writer(sys.stdout, lineterminator='\n')
w.writerow(['deleted'] + t.field_names)
for rec in t:
    w.writerow(['0'] + [('' if v is None else str(v).rstrip(' ')) for v in rec.values()])
)";

class CliDbfMemo : public ::testing::Test {
 protected:
  void SetUp() override {
    // The import is tried once before anything is created. A skip in SetUp keeps the test body
    // from running.
    if (std::system((std::string(kPython) + " -c 'import dbf, dbfread' 2>/dev/null").c_str()) != 0)
      GTEST_SKIP() << "python3-dbf or python3-dbfread is not installed";
    dir_ = std::filesystem::temp_directory_path() / ("cli_memo_" + std::to_string(::getpid()));
    std::filesystem::create_directories(dir_);
  }
  void TearDown() override { std::filesystem::remove_all(dir_); }

  // The script goes through a file, so its quotes and line breaks need no shell escaping. The args
  // are put into the command as they stand and are split by the shell, so a path in them must hold
  // no blanks.
  std::string python(const char* script, const std::string& args) {
    const auto file = dir_ / "script.py";
    std::FILE* f = std::fopen(file.c_str(), "w");
    std::fputs(script, f);
    std::fclose(f);
    std::FILE* p = ::popen((std::string(kPython) + " " + file.string() + " " + args).c_str(), "r");
    std::string out;
    char buf[4096];
    for (std::size_t n; (n = std::fread(buf, 1, sizeof buf, p)) > 0;) out.append(buf, n);
    EXPECT_EQ(::pclose(p), 0) << script;
    return out;
  }
  // A table with memos written by python3-dbf, kind db3 (.dbt) or vfp (.fpt).
  std::filesystem::path table(const std::string& kind) {
    // The kind serves as both file name and table type, so the tables of one test do not overwrite
    // one another.
    const auto path = dir_ / (kind + ".dbf");
    python(kWriteMemos, path.string() + " " + kind);
    return path;
  }
  std::filesystem::path dir_;
};

TEST_F(CliDbfMemo, PrintsMemoTextsAsDbfreadReadsThem) {
  for (const std::string kind : {"db3", "vfp"}) {
    const auto path = table(kind);
    const CliRun r = run_cli({"dbf", path.string()});
    EXPECT_EQ(r.status, 0) << kind << ": " << r.err;
    EXPECT_EQ(r.out, python(kReadMemos, path.string())) << kind;
    // The equality above would also hold if both readers cut the long memo short. Its 700 letters
    // with the end after them show that the text was followed past one 512-byte block.
    EXPECT_NE(r.out.find(std::string(700, 'x') + " end"), std::string::npos) << kind;
  }
}

TEST_F(CliDbfMemo, AMissingMemoFileOrABlockBeyondItIsSaidNotPrintedAsANumber) {
  const auto path = table("db3");
  auto memo = path;
  memo.replace_extension(".dbt");
  {
    // Record 1 points past the end of the memo file.
    auto t = dbf::Table::open(path);
    ASSERT_TRUE(t.ok()) << t.error();
    // A db3 memo field stores its block number as ten digits of text. The block around these lines
    // closes the table before the program opens it.
    t->set_value(1, 1, {dbf::Value::Kind::Bytes, "0000000099", 0, false});
  }
  CliRun r = run_cli({"dbf", path.string()});
  EXPECT_EQ(r.status, 1);
  EXPECT_NE(r.err.find("record 1, field NOTE: memo block 99"), std::string::npos) << r.err;
  // The row is still printed, with an empty cell for the memo. The raw block number must not pass
  // for its text.
  EXPECT_NE(r.out.find("0,one,\n"), std::string::npos) << r.out;
  EXPECT_EQ(r.out.find("0000000099"), std::string::npos) << r.out;

  std::filesystem::remove(memo);
  r = run_cli({"dbf", path.string()});
  EXPECT_EQ(r.status, 1);
  // Several records have a memo to look up, yet the missing file gives one message, which an exact
  // comparison can show. The rows are printed all the same, with empty memo cells.
  EXPECT_EQ(r.err, memo.string() + ": no memo file\n") << "said once, not per cell";
  EXPECT_NE(r.out.find("0,three,\n"), std::string::npos) << r.out;
}

}  // namespace
}  // namespace th::cli
