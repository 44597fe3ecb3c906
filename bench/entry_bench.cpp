// The article entry dialog over a large data file: opening it (the data file
// is read whole, the first record appended through to the file), and one
// article keyed and left for "Cột 1", which writes the field and runs the
// duplicate test over every record, then "1.Tiếp Đv này"; and the code lookup
// over a table of that size.
#include <benchmark/benchmark.h>

#include <stdexcept>

#include "entry/article_entry_model.h"
#include "entry/tracuu_model.h"
#include "platform/dbf/table.h"
#include "platform/ui/scripted_ui.h"
#include "support/data01a.h"
#include "tables/derived_tables.h"
#include "tables/forms.h"
#include "tables/reference_fields.h"

namespace {

using namespace th;
namespace fs = std::filesystem;

dbf::Table must(Result<dbf::Table> t) {
  if (!t) throw std::runtime_error(t.error());
  return std::move(t).value();
}

// A workspace whose 01A data file of June 2009 holds records records; the
// article list knows 9z9, the code keyed, which no record holds: the
// duplicate test walks the whole file.
struct Workspace {
  fs::path root;
  session::Context ctx;

  explicit Workspace(std::uint32_t records)
      : root(fs::temp_directory_path() / ("th_entry_bench_" + std::to_string(records))),
        ctx(files::Workspace(root)) {
    fs::create_directories(root / "K362_09/data");
    fs::create_directories(root / "B01A_09/Data");
    auto units = must(dbf::Table::create(root / "K362_09/data/MotDV.dbf", tables::unit_fields()));
    units.set_text(units.append_blank(), 0, "05");
    units.close();
    auto articles = must(dbf::Table::create(root / "K362_09/data/DL.dbf", tables::dl_fields()));
    articles.set_text(articles.append_blank(), 0, "9z9");
    articles.close();
    const fs::path source = th::bench::data01a_file(fs::temp_directory_path(), records);
    const fs::path data = root / "B01A_09/Data/H01A0609.F05";
    fs::copy_file(source, data, fs::copy_options::overwrite_existing);
    ctx.sobieu = "01A";
    ctx.madv = "05";
    ctx.pdata = ctx.paths.data_dir(tables::form("01A"));
    ctx.tepdulieu = ctx.paths.data_dir(tables::form("01A")) / "H01A0609.F05";
  }
};

void BM_OpenEntry(benchmark::State& state) {
  Workspace ws(static_cast<std::uint32_t>(state.range(0)));
  ui::ScriptedUi ui;
  for (auto _ : state) {
    entry::ArticleEntryModel model(ws.ctx, ui);
    benchmark::DoNotOptimize(model.record());
  }
}
BENCHMARK(BM_OpenEntry)->Arg(10'000)->Arg(100'000)->Arg(1'000'000)->Unit(benchmark::kMillisecond);

void BM_KeyArticleAndNext(benchmark::State& state) {
  Workspace ws(static_cast<std::uint32_t>(state.range(0)));
  ui::ScriptedUi ui;
  entry::ArticleEntryModel model(ws.ctx, ui);
  for (auto _ : state) {
    model.set_article_text("9z9");
    model.leave_article_box(entry::Key::Enter);  // on to "Cột 1": the duplicate test
    model.press_next();
  }
}
BENCHMARK(BM_KeyArticleAndNext)
    ->Arg(10'000)
    ->Arg(100'000)
    ->Arg(1'000'000)
    ->Unit(benchmark::kMillisecond);

// The code lookup over a table of that many records (the data file, its unit
// and article codes): the rows read and ordered by the article's number, and
// the lookup's model on them.
void BM_CodeLookup(benchmark::State& state) {
  const auto records = static_cast<std::uint32_t>(state.range(0));
  const auto table = must(dbf::Table::open(
      th::bench::data01a_file(fs::temp_directory_path(), records), dbf::Mode::ReadOnly));
  Workspace ws(records);
  for (auto _ : state) {
    entry::TracuuModel model(ws.ctx, entry::LookupRows(table, "dl"));
    benchmark::DoNotOptimize(model.rows().size());
  }
}
BENCHMARK(BM_CodeLookup)->Arg(100'000)->Arg(1'000'000)->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
