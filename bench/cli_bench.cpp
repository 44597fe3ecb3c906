// The commands of tonghop-cli over the 1 000 000-record 01A workspace of the
// check, each run as the process a script runs, its output thrown away; in
// the same run the yardsticks: the whole record check by hand and one safe
// rewrite of the file. "Fresh" is a file no check has touched; "second" a
// file the command itself checked before. Each run's peak resident set is
// taken against the file's size.
#include <benchmark/benchmark.h>
#include <fcntl.h>
#include <spawn.h>
#include <sys/resource.h>
#include <sys/wait.h>

#include <algorithm>
#include <chrono>
#include <stdexcept>
#include <string>
#include <vector>

#include "support/check_workspace.h"
#include "support/yardsticks.h"

extern char** environ;

namespace {

namespace fs = std::filesystem;
using th::bench::CheckWorkspace;

CheckWorkspace& workspace() {
  static CheckWorkspace w(fs::temp_directory_path() / "th_cli_bench_huyen");
  return w;
}

struct Run {
  double seconds = 0;
  double peak_bytes = 0;
};

// tonghop-cli --root ROOT words..., standard output to /dev/null.
Run run_cli(const std::vector<std::string>& words) {
  std::vector<std::string> args{TH_BINARY_DIR "/tonghop-cli", "--root", workspace().root.string()};
  args.insert(args.end(), words.begin(), words.end());
  std::vector<char*> argv;
  for (auto& a : args) argv.push_back(a.data());
  argv.push_back(nullptr);
  posix_spawn_file_actions_t actions;
  posix_spawn_file_actions_init(&actions);
  posix_spawn_file_actions_addopen(&actions, 1, "/dev/null", O_WRONLY, 0);
  const auto start = std::chrono::steady_clock::now();
  pid_t pid = 0;
  if (posix_spawn(&pid, argv[0], &actions, nullptr, argv.data(), environ) != 0)
    throw std::runtime_error("cannot start tonghop-cli");
  posix_spawn_file_actions_destroy(&actions);
  int status = 0;
  rusage ru{};
  if (wait4(pid, &status, 0, &ru) != pid || !WIFEXITED(status) || WEXITSTATUS(status) != 0)
    throw std::runtime_error("tonghop-cli " + words.front() + " failed");
  const std::chrono::duration<double> took = std::chrono::steady_clock::now() - start;
  return {took.count(), static_cast<double>(ru.ru_maxrss) * 1024};
}

void BM_WholeHandCheck(benchmark::State& state) {
  th::bench::measure_whole_hand_check(state, workspace());
}

void BM_SafeRewrite(benchmark::State& state) {
  th::bench::measure_safe_rewrite(state, workspace());
}

// The command over a fresh file, or over one it has checked once already.
void BM_Cli(benchmark::State& state, std::vector<std::string> words, bool fresh) {
  auto& w = workspace();
  words.insert(words.end(), {"--form", "01A"});
  if (!fresh) {
    w.fresh();
    run_cli(words);
  }
  double peak = 0;
  for (auto _ : state) {
    if (fresh) w.fresh();
    const Run run = run_cli(words);
    state.SetIterationTime(run.seconds);
    peak = std::max(peak, run.peak_bytes);
  }
  state.counters["peak_MB"] = peak / 1e6;
  state.counters["peak_per_file"] = peak / static_cast<double>(fs::file_size(w.pristine));
}

BENCHMARK(BM_WholeHandCheck)->Unit(benchmark::kMillisecond)->Iterations(3);
BENCHMARK(BM_SafeRewrite)->Unit(benchmark::kMillisecond)->Iterations(3);
BENCHMARK_CAPTURE(BM_Cli, check_fresh, {"check"}, true)
    ->Unit(benchmark::kMillisecond)
    ->UseManualTime()
    ->Iterations(3);
BENCHMARK_CAPTURE(BM_Cli, check_summary_fresh, {"check", "--summary"}, true)
    ->Unit(benchmark::kMillisecond)
    ->UseManualTime()
    ->Iterations(3);
BENCHMARK_CAPTURE(BM_Cli, check_second, {"check"}, false)
    ->Unit(benchmark::kMillisecond)
    ->UseManualTime()
    ->Iterations(3);
BENCHMARK_CAPTURE(BM_Cli, check_summary_second, {"check", "--summary"}, false)
    ->Unit(benchmark::kMillisecond)
    ->UseManualTime()
    ->Iterations(3);
BENCHMARK_CAPTURE(BM_Cli, listing_fresh, {"listing"}, true)
    ->Unit(benchmark::kMillisecond)
    ->UseManualTime()
    ->Iterations(3);
BENCHMARK_CAPTURE(BM_Cli, listing_second, {"listing"}, false)
    ->Unit(benchmark::kMillisecond)
    ->UseManualTime()
    ->Iterations(3);

}  // namespace

BENCHMARK_MAIN();
