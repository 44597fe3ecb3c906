// tonghop-cli blank over the demo workspace: the print table as CSV, the PDF
// of the blank form's layout, and nothing left of the print tables.
#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <sstream>

#include "support/cli_run.h"

namespace {

namespace fs = std::filesystem;

TEST(CliBlank, PrintsTheTableRendersTheLayoutAndLeavesNothing) {
  const fs::path root = fs::temp_directory_path() / ("th_cli_blank_" + std::to_string(getpid()));
  fs::remove_all(root);
  ASSERT_EQ(th::test::run_cli(root, {"init-demo"}).status, 0);
  const fs::path pdf = root.parent_path() / (root.filename().string() + ".pdf");

#ifdef TH_WITH_PDF
  const auto run = th::test::run_cli(root, {"blank", "--form", "07", "--pdf", pdf.string()});
#else
  // A build without Qt refuses --pdf before any work, and does the rest.
  const auto refused = th::test::run_cli(root, {"blank", "--form", "07", "--pdf", pdf.string()});
  EXPECT_EQ(refused.status, 1);
  EXPECT_EQ(refused.out, "");
  EXPECT_NE(refused.err.find("not available in this build"), std::string::npos) << refused.err;
  const auto run = th::test::run_cli(root, {"blank", "--form", "07"});
#endif
  EXPECT_EQ(run.status, 0) << run.err;
  std::istringstream lines(run.out);
  std::string header, line;
  std::getline(lines, header);
  EXPECT_EQ(header.rfind("dv,dl,c1,c2,", 0), 0u) << header;
  int rows = 0;
  while (std::getline(lines, line)) ++rows;
  EXPECT_EQ(rows, 18);
#ifdef TH_WITH_PDF
  EXPECT_EQ(th::test::file_bytes(pdf).substr(0, 4), "%PDF");
#else
  EXPECT_FALSE(fs::exists(pdf));
#endif
  for (const auto& entry : fs::recursive_directory_iterator(root)) {
    const auto name = entry.path().filename().string();
    EXPECT_NE(name, "Cot.dbf") << entry.path();
    EXPECT_NE(name, "Tam.dbf") << entry.path();
  }

  EXPECT_EQ(th::test::run_cli(root, {"blank", "--form", "08"}).status, 2);
  fs::remove_all(root);
  fs::remove(pdf);
}

}  // namespace
