#pragma once
// The yardsticks of the check as benchmarks, for every program that measures
// the check beside them: the whole record check by hand and one safe rewrite
// of the workspace's file.
#include <benchmark/benchmark.h>

#include "support/check_workspace.h"
#include "support/hand_check.h"

namespace th::bench {

/// whole_hand_check over the workspace's generated file and lists.
inline void measure_whole_hand_check(benchmark::State& state, CheckWorkspace& w) {
  const auto units = w.host(w.ctx.paths.tepmotdv.str());
  const auto articles = w.host(w.ctx.paths.tepdieuluat.str());
  HandCheck found;
  for (auto _ : state) found = whole_hand_check(w.pristine, units, articles);
  state.counters["wrong"] = found.wrong;
  state.counters["sobglap"] = found.duplicates;
  state.counters["changed"] = found.changed;
}

/// safe_rewrite of the workspace's generated file.
inline void measure_safe_rewrite(benchmark::State& state, CheckWorkspace& w) {
  const auto target = w.root / "rewritten.dbf";
  for (auto _ : state) safe_rewrite(w.pristine, target);
  std::filesystem::remove(target);
}

}  // namespace th::bench
