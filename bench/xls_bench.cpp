// Writing a 60 000-row worksheet shaped like a data file of form 01A: unit
// and article codes, 34 figure columns and the error code.
#include <benchmark/benchmark.h>

#include <filesystem>

#include "platform/xls/xls_writer.h"

namespace {

// Builds the rows by arithmetic alone, so each run writes the same cells. Row 14 gets unit 14,
// article 14a (every seventh row has the suffix) and c4 = 14 * 4 % 50 = 6. The codes repeat after
// a few hundred values, so texts recur often.
th::xls::Sheet data_file_sheet(int rows) {
  th::xls::Sheet sheet;
  sheet.columns = {"dv", "dl"};
  for (int c = 1; c <= 34; ++c) sheet.columns.push_back("c" + std::to_string(c));
  sheet.columns.push_back("loi");
  sheet.rows.reserve(rows);
  for (int r = 0; r < rows; ++r) {
    auto& row = sheet.rows.emplace_back();
    // Each row must end up with as many cells as there are columns: two codes, 34 figures and loi.
    row.reserve(sheet.columns.size());
    row.emplace_back(std::to_string(r % 40));
    row.emplace_back(std::to_string(r % 400) + (r % 7 ? "" : "a"));
    for (int c = 1; c <= 34; ++c) row.emplace_back(static_cast<double>((r * c) % 50));
    row.emplace_back(0.0);
  }
  return sheet;
}

void BM_WriteXls60000Rows(benchmark::State& state) {
  // Built before the loop, so that only the writing is timed.
  const th::xls::Sheet sheet = data_file_sheet(60000);
  const auto file = std::filesystem::temp_directory_path() / "xls_bench.xls";
  for (auto _ : state) {
    const th::Status s = th::xls::write_xls(file, sheet);
    if (!s) state.SkipWithError(s.error.c_str());
  }
  // The size has to be taken before the file is removed.
  state.counters["bytes"] = static_cast<double>(std::filesystem::file_size(file));
  std::filesystem::remove(file);
}
BENCHMARK(BM_WriteXls60000Rows)->Unit(benchmark::kMillisecond);

// The counterpart with a different text in each row, where a writer gains nothing from texts it
// has met before.
void BM_WriteXls60000DistinctTexts(benchmark::State& state) {
  th::xls::Sheet sheet{{"ten", "c1"}, {}};
  for (int r = 0; r < 60000; ++r) {
    sheet.rows.push_back(
        {"Điều " + std::to_string(r) + " Bộ luật Hình sự", static_cast<double>(r)});
  }
  const auto file = std::filesystem::temp_directory_path() / "xls_bench_texts.xls";
  for (auto _ : state) {
    const th::Status s = th::xls::write_xls(file, sheet);
    if (!s) state.SkipWithError(s.error.c_str());
  }
  std::filesystem::remove(file);
}
BENCHMARK(BM_WriteXls60000DistinctTexts)->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
