// The check command over a 1 000 000-record 01A data file with the 25 rules
// of bench/rules01a.txt, beside its yardsticks in the same run: the whole
// record check written by hand over the file read without the engine (the
// rules, the look-ups, the duplicate pass, every record's code), the rules
// alone by hand (and a plainer loop, to show those are not slow), and one
// safe rewrite of the file.
// "Fresh" is a file no check has touched (every code 0, as keyed in); the
// second run finds nothing to change. The parts of the check are measured
// one by one over a table already open; the peak memory of one check is
// taken in a process of its own.
#include <benchmark/benchmark.h>
#include <spawn.h>
#include <sys/resource.h>
#include <sys/wait.h>

#include <cstdio>
#include <cstring>
#include <stdexcept>
#include <string>

#include "checking/check_command.h"
#include "checking/duplicates.h"
#include "checking/error_codes.h"
#include "checking/key_order.h"
#include "checking/record_check.h"
#include "checking/rule_loading.h"
#include "checking/rule_set.h"
#include "platform/dbf/table.h"
#include "platform/ui/scripted_ui.h"
#include "support/check_workspace.h"
#include "support/hand_check.h"
#include "support/yardsticks.h"
#include "tables/forms.h"

extern char** environ;

namespace {

using namespace th;
namespace fs = std::filesystem;

th::bench::CheckWorkspace& workspace() {
  static th::bench::CheckWorkspace w(fs::temp_directory_path() / "th_check_bench_huyen");
  return w;
}

dbf::Table must(Result<dbf::Table> t) {
  if (!t) throw std::runtime_error(t.error());
  return std::move(t).value();
}

// The yardstick: the whole record check by hand over the file read whole.
void BM_WholeHandCheck(benchmark::State& state) {
  th::bench::measure_whole_hand_check(state, workspace());
}

// The rules alone by hand over the file read whole.
void BM_HandWrittenRules(benchmark::State& state) {
  const auto& w = workspace();
  std::uint32_t found = 0;
  for (auto _ : state) found = th::bench::hand_check(w.pristine);
  state.counters["wrong"] = found;
}

// The plain loop: a record at a time, atoi() of each figure.
void BM_PlainReadParseEvaluate(benchmark::State& state) {
  const auto& w = workspace();
  std::uint32_t found = 0;
  for (auto _ : state) found = th::bench::plain_check(w.pristine);
  state.counters["wrong"] = found;
}

// One safe rewrite of the file: copy, fsync, rename.
void BM_SafeRewrite(benchmark::State& state) {
  th::bench::measure_safe_rewrite(state, workspace());
}

void BM_CheckFresh(benchmark::State& state) {
  auto& w = workspace();
  std::uint32_t sobglap = 0;
  for (auto _ : state) {
    state.PauseTiming();
    w.fresh();
    state.ResumeTiming();
    sobglap = w.check();
  }
  state.counters["sobglap"] = sobglap;
}

void BM_CheckSecondRun(benchmark::State& state) {
  auto& w = workspace();
  w.fresh();
  w.check();
  for (auto _ : state) benchmark::DoNotOptimize(w.check());
}

// The peak resident set of a process that runs one check and nothing else,
// against the file's size.
void BM_CheckPeakMemory(benchmark::State& state) {
  auto& w = workspace();
  w.fresh();
  double peak = 0;
  for (auto _ : state) {
    char self[] = "/proc/self/exe", flag[] = "--check-once";
    char* argv[] = {self, flag, nullptr};
    pid_t pid = 0;
    if (posix_spawn(&pid, "/proc/self/exe", nullptr, nullptr, argv, environ) != 0)
      throw std::runtime_error("cannot start a check");
    int status = 0;
    rusage ru{};
    if (wait4(pid, &status, 0, &ru) != pid || !WIFEXITED(status) || WEXITSTATUS(status) != 0)
      throw std::runtime_error("the check failed");
    peak = static_cast<double>(ru.ru_maxrss) * 1024;
  }
  state.counters["peak_MB"] = peak / 1e6;
  state.counters["peak_per_file"] = peak / static_cast<double>(fs::file_size(w.pristine));
}

// The parts of a check, each alone over a table already open and in memory.
void BM_Parts(benchmark::State& state) {
  auto& w = workspace();
  w.fresh();
  auto& ctx = w.ctx;
  ui::ScriptedUi ui;
  ctx.sobieu = "01A";
  auto rule_table = must(dbf::Table::open(w.host(ctx.paths.rules_of(tables::form("01A")).str())));
  const auto list = checking::quitac_tep_mang(rule_table);
  auto data = must(dbf::Table::open(w.data, dbf::Mode::Buffered));
  auto u = must(dbf::Table::open(w.host(ctx.paths.tepmotdv.str()), dbf::Mode::ReadOnly));
  auto a = must(dbf::Table::open(w.host(ctx.paths.tepdieuluat.str()), dbf::Mode::ReadOnly));
  const checking::References refs{checking::CodeSet::of(u, "dv"),
                                  checking::CodeSet::of(a, "DL", "Tq_Huyen"), true};
  const auto fields = checking::DataFields::of(data, "dl");
  auto order = checking::unit_article_order(data, fields);
  checking::RuleSet rules(list, data, ctx);
  checking::ErrorCodes codes(data, fields);
  ui::NoProgress quiet;
  for (auto _ : state) {
    switch (state.range(0)) {
      case 0:
        order = checking::unit_article_order(data, fields);
        break;
      case 1:
        benchmark::DoNotOptimize(
            checking::record_check_pass(data, fields, refs, rules, true, ui, quiet));
        break;
      case 2:
        benchmark::DoNotOptimize(checking::ktlapbg(data, order, fields, codes));
        break;
      default: {
        // Every code changed, then written back as it was.
        for (std::uint32_t r = 1; r <= data.record_count(); ++r) codes.set(r, 1);
        codes.write(data, fields);
        state.PauseTiming();
        for (std::uint32_t r = 1; r <= data.record_count(); ++r) codes.set(r, 0);
        codes.write(data, fields);
        state.ResumeTiming();
      }
    }
  }
  data.discard_all();
  state.SetLabel(state.range(0) == 0   ? "key order"
                 : state.range(0) == 1 ? "record check pass"
                 : state.range(0) == 2 ? "duplicate pass"
                                       : "every code written into the buffer");
}

BENCHMARK(BM_WholeHandCheck)->Unit(benchmark::kMillisecond)->MinTime(2);
BENCHMARK(BM_HandWrittenRules)->Unit(benchmark::kMillisecond)->MinTime(2);
BENCHMARK(BM_PlainReadParseEvaluate)->Unit(benchmark::kMillisecond)->MinTime(2);
BENCHMARK(BM_SafeRewrite)->Unit(benchmark::kMillisecond)->MinTime(2);
BENCHMARK(BM_CheckFresh)->Unit(benchmark::kMillisecond)->MinTime(2);
BENCHMARK(BM_CheckSecondRun)->Unit(benchmark::kMillisecond)->MinTime(2);
BENCHMARK(BM_CheckPeakMemory)->Unit(benchmark::kMillisecond)->Iterations(1);
BENCHMARK(BM_Parts)->DenseRange(0, 3)->Unit(benchmark::kMillisecond)->MinTime(2);

}  // namespace

int main(int argc, char** argv) {
  if (argc == 2 && std::strcmp(argv[1], "--check-once") == 0) {
    try {
      workspace().check();
    } catch (const std::exception& e) {
      std::fprintf(stderr, "%s\n", e.what());
      return 1;
    }
    return 0;
  }
  benchmark::Initialize(&argc, argv);
  if (benchmark::ReportUnrecognizedArguments(argc, argv)) return 1;
  benchmark::RunSpecifiedBenchmarks();
  benchmark::Shutdown();
  return 0;
}
