// The options every verb of tonghop-cli declares: an option it does not
// declare, one given twice, an option without its value and a stray word are
// usage errors, told before the verb runs, with the verb's usage line.
#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <string>
#include <vector>

#include "app/cli_verbs.h"
#include "support/cli_run.h"

namespace th::cli {
namespace {

namespace fs = std::filesystem;

// The declared options of a verb as it would be given them, each once.
std::vector<std::string> each_once(const VerbInfo& info) {
  std::vector<std::string> words;
  for (const auto& o : info.options) {
    const bool valued = o.ends_with('=');
    words.push_back("--" + (valued ? o.substr(0, o.size() - 1) : o));
    if (valued) words.emplace_back("x");
  }
  for (std::size_t i = 0; i < info.operands; ++i) words.emplace_back("FILE");
  return words;
}

struct Refused {
  std::vector<std::string> words;
  std::string reason;
};

// What a verb refuses: an undeclared option, each declared one twice, each
// valued one without its value, one word too many.
std::vector<Refused> refused(const VerbInfo& info) {
  const auto good = each_once(info);
  std::vector<Refused> cases{{good, ""}};
  cases.back().words.emplace_back("--xlsx");
  cases.back().reason = "Unknown option: --xlsx";
  for (const auto& o : info.options) {
    const bool valued = o.ends_with('=');
    const std::string option = "--" + (valued ? o.substr(0, o.size() - 1) : o);
    auto twice = good;
    twice.push_back(option);
    if (valued) twice.emplace_back("y");
    cases.push_back({twice, "Repeated option: " + option});
    if (valued) {
      std::vector<std::string> bare(info.operands, "FILE");
      bare.push_back(option);
      cases.push_back({bare, "No value given to: " + option});
    }
  }
  auto stray = good;
  stray.emplace_back("thua");
  cases.push_back({stray, "Unexpected argument: thua"});
  if (info.operands > 0) cases.push_back({{}, "Missing argument"});
  return cases;
}

TEST(CliOptions, EveryVerbTakesItsDeclaredOptionsOnce) {
  for (const auto& [verb, info] : verbs()) {
    const auto args = read_args(verb, "/r", each_once(info));
    ASSERT_TRUE(args) << verb;
    for (const auto& o : info.options) {
      const bool valued = o.ends_with('=');
      const std::string name = valued ? o.substr(0, o.size() - 1) : o;
      EXPECT_TRUE(args->flag(name)) << verb << " --" << name;
      if (valued) {
        EXPECT_EQ(args->option(name), "x") << verb << " --" << name;
      }
    }
    EXPECT_EQ(args->operands.size(), info.operands) << verb;
  }
}

// run_verb refuses before the verb runs: the root does not even exist.
TEST(CliOptions, EveryVerbRefusesWhatItDoesNotDeclareWithItsUsageLine) {
  for (const auto& [verb, info] : verbs()) {
    for (const auto& c : refused(info)) {
      std::string shown = verb;
      for (const auto& w : c.words) shown += " " + w;
      testing::internal::CaptureStderr();
      const int status = run_verb(verb, "/khong/co/thu/muc", c.words);
      const std::string err = testing::internal::GetCapturedStderr();
      EXPECT_EQ(status, kUsage) << shown;
      EXPECT_EQ(err, c.reason + "\nUsage: tonghop-cli " + verb + " " + info.usage + "\n") << shown;
    }
  }
}

// The program says the same before it enters the workspace, and leaves it as it was.
TEST(CliOptions, AnUnknownOptionOfTotalsIsAUsageErrorAndWritesNothing) {
  const fs::path root = fs::temp_directory_path() / ("th_cli_options_" + std::to_string(getpid()));
  fs::remove_all(root);
  ASSERT_EQ(test::run_cli(root, {"init-demo"}).status, 0);
  const auto run = test::run_cli(root, {"totals", "--form", "01A", "--by", "article", "--xlsx"});
  EXPECT_EQ(run.status, kUsage);
  EXPECT_EQ(run.out, "");
  EXPECT_EQ(run.err, "Unknown option: --xlsx\nUsage: tonghop-cli totals " +
                         verbs().at("totals").usage + "\n");
  EXPECT_FALSE(fs::exists(root / "K362_09" / "XLS" / "B01AH_DL.xls"));
  fs::remove_all(root);
}

}  // namespace
}  // namespace th::cli
