// Every table a command opens is named by a logical path; the mapping reads
// the directories on the way when the host spells them in another case.
#include <benchmark/benchmark.h>

#include <cstdlib>
#include <fstream>

#include "platform/files/workspace.h"

namespace {
namespace fs = std::filesystem;

// A root whose SysData holds as many files as a delivered one, in capitals.
struct Root {
  Root() {
    std::string dir = (fs::temp_directory_path() / "th_bench_ws_XXXXXX").string();
    path = mkdtemp(dir.data());
    fs::create_directories(path / "K362_09" / "SYSDATA");
    for (int i = 0; i < 60; ++i)
      std::ofstream(path / "K362_09" / "SYSDATA" / ("TABLE" + std::to_string(i) + ".DBF"));
    std::ofstream(path / "K362_09" / "SYSDATA" / "QT1A.DBF");
  }
  ~Root() { fs::remove_all(path); }
  fs::path path;
};

void BM_HostExactSpelling(benchmark::State& state) {
  Root root;
  th::files::Workspace ws(root.path);
  const th::files::LogicalPath p("C:\\huyen\\K362_09\\SYSDATA\\QT1A.DBF");
  for (auto _ : state) benchmark::DoNotOptimize(ws.host(p));
}
BENCHMARK(BM_HostExactSpelling);

void BM_HostOtherCase(benchmark::State& state) {
  Root root;
  th::files::Workspace ws(root.path);
  const th::files::LogicalPath p("C:\\huyen\\K362_09\\SysData\\QT1A.dbf");
  for (auto _ : state) benchmark::DoNotOptimize(ws.host(p));
}
BENCHMARK(BM_HostOtherCase);

}  // namespace

BENCHMARK_MAIN();
