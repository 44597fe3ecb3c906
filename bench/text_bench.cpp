// TCVN3 decoding and encoding run over every text cell shown, printed or
// exported; the unit-article key is built for every record a check walks.
#include <benchmark/benchmark.h>

#include <string>

#include "platform/text/tcvn3.h"
#include "platform/text/xbase_text.h"

namespace {

// About a megabyte of the names that fill the unit and article lists.
std::string sample_utf8() {
  std::string text;
  while (text.size() < (1 << 20))
    text += "Tòa án nhân dân huyện Đồng Hỷ; Viện kiểm sát nhân dân tỉnh Thái Nguyên; điều 93 ";
  return text;
}

void BM_Tcvn3Decode(benchmark::State& state) {
  const std::string bytes = th::text::tcvn3(sample_utf8());
  for (auto _ : state) benchmark::DoNotOptimize(th::text::tcvn3_to_utf8(bytes));
  state.SetBytesProcessed(state.iterations() * static_cast<std::int64_t>(bytes.size()));
}
BENCHMARK(BM_Tcvn3Decode);

void BM_Tcvn3Encode(benchmark::State& state) {
  const std::string text = sample_utf8();
  for (auto _ : state) benchmark::DoNotOptimize(th::text::utf8_to_tcvn3(text));
  state.SetBytesProcessed(state.iterations() * static_cast<std::int64_t>(text.size()));
}
BENCHMARK(BM_Tcvn3Encode);

void BM_UnitArticleKey(benchmark::State& state) {
  for (auto _ : state) benchmark::DoNotOptimize(th::text::unit_article_key("05   ", "104       "));
}
BENCHMARK(BM_UnitArticleKey);

}  // namespace

BENCHMARK_MAIN();
