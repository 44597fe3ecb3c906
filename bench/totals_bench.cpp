// Totals by article and by chapter over a form 01A data file of 1 000 000
// records, beside what the table engine alone needs to open the file and add
// up its figure columns, and what a hand-written loop over an mmap of the
// file needs: the totals should stay within 1.2x of the latter.
#include <benchmark/benchmark.h>

#include <filesystem>
#include <set>
#include <string>

#include "output/article_totals.h"
#include "output/chapter_totals.h"
#include "platform/dbf/table.h"
#include "platform/text/xbase_text.h"
#include "platform/ui/scripted_ui.h"
#include "session/context.h"
#include "support/data01a.h"
#include "support/engine_sums.h"
#include "tables/forms.h"

namespace {

namespace fs = std::filesystem;
using namespace th;

constexpr std::uint32_t kRecords = 1'000'000;
constexpr int kChapters = 25;

fs::path bench_root() {
  static const fs::path root = fs::temp_directory_path() / "th_totals_bench_huyen";
  return root;
}

// A workspace whose DL.dbf, Chuong99.dbf and Nhom.dbf know every article of
// the generated data file, spread over kChapters chapters in a few groups.
struct Workspace {
  session::Context ctx{files::Workspace(bench_root())};

  Workspace() {
    const fs::path data_dir = bench_root() / "B01A_09" / "Data";
    fs::create_directories(data_dir);
    fs::create_directories(bench_root() / "K362_09" / "data");
    fs::create_directories(bench_root() / "chung_09");
    const fs::path data = bench::data01a_file(data_dir, kRecords);
    ctx.sobieu = "01A";
    ctx.cap = session::k::chuyen;
    ctx.chiso = "TT";
    ctx.pdata = ctx.paths.data_dir(tables::form("01A"));
    ctx.tepdulieu = ctx.teph = ctx.paths.data_dir(tables::form("01A")) / data.filename().string();

    std::set<std::string> articles;
    {
      auto t = dbf::Table::open(data, dbf::Mode::ReadOnly);
      const int dl = t->field("dl");
      for (std::uint32_t r = 1; r <= t->record_count(); ++r)
        articles.emplace(text::trim(t->raw(r, dl)));
    }
    auto dl = dbf::Table::create(
        ctx.fs.host_or_throw(ctx.paths.tepdieuluat),
        {{"DL", 'C', 5}, {"TenDL", 'C', 30}, {"Ch", 'C', 3}, {"TT", 'C', 5}, {"Tq_Huyen", 'N', 1}});
    int i = 0;
    for (const auto& a : articles) {
      const auto r = dl->append_blank();
      dl->set_text(r, 0, a);
      dl->set_text(r, 1, "Article " + a);
      dl->set_text(r, 2, std::to_string(1 + i % kChapters));
      dl->set_text(r, 3, std::to_string(articles.size() - i));
      dl->set_number(r, 4, 1);
      ++i;
    }
    auto ch = dbf::Table::create(
        ctx.fs.host_or_throw(ctx.paths.tepchuong),
        {{"ch", 'C', 3}, {"tench", 'C', 40}, {"nhom", 'C', 2}, {"tennh", 'C', 40}});
    for (int c = 1; c <= kChapters; ++c) {
      const auto r = ch->append_blank();
      ch->set_text(r, 0, std::to_string(c));
      ch->set_text(r, 1, std::to_string(c) + ". Chapter");
      ch->set_text(r, 2, std::to_string(1 + c % 4));
      ch->set_text(r, 3, std::to_string(1 + c % 4) + ". Group");
    }
  }
};

Workspace& workspace() {
  static Workspace w;
  return w;
}

// The baseline: the table engine's open + sums of c1..c34 per article.
void BM_EngineOpenAndSums(benchmark::State& state) {
  const fs::path data = workspace().ctx.fs.host_or_throw(workspace().ctx.tepdulieu);
  for (auto _ : state) benchmark::DoNotOptimize(bench::open_and_sum(data).rows.data());
  state.SetItemsProcessed(state.iterations() * kRecords);
}

// The hand-written loop over an mmap of the file, sums per article.
void BM_HandLoopOverMmap(benchmark::State& state) {
  const fs::path data = workspace().ctx.fs.host_or_throw(workspace().ctx.tepdulieu);
  for (auto _ : state) benchmark::DoNotOptimize(bench::mmap_hand_sums(data).rows.data());
  state.SetItemsProcessed(state.iterations() * kRecords);
}

// A whole total command: unit count, totals into Cot.dbf, its order, the
// dialog (left at once) and the disposal of Cot.dbf.
template <void (*Command)(session::Context&, ui::Ui&)>
void BM_Totals(benchmark::State& state) {
  auto& ctx = workspace().ctx;
  for (auto _ : state) {
    ui::ScriptedUi ui;
    ui.expect_dialog("in-a3_excel", [](ui::DialogModel&) {});
    Command(ctx, ui);
  }
  state.SetItemsProcessed(state.iterations() * kRecords);
}

BENCHMARK(BM_EngineOpenAndSums)->Unit(benchmark::kMillisecond)->MinTime(2.0);
BENCHMARK(BM_HandLoopOverMmap)->Unit(benchmark::kMillisecond)->MinTime(2.0);
BENCHMARK(BM_Totals<output::menu_bieu1ab>)
    ->Name("BM_TotalsByArticle")
    ->Unit(benchmark::kMillisecond)
    ->MinTime(2.0);
BENCHMARK(BM_Totals<output::chuong_bieu1ab>)
    ->Name("BM_TotalsByChapter")
    ->Unit(benchmark::kMillisecond)
    ->MinTime(2.0);

}  // namespace

BENCHMARK_MAIN();
