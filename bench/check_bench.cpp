// The checks over a 1 000 000-record 01A data file: loading and compiling the
// 25 rules of the expression benchmark, the record check pass and the
// duplicate pass (with the key order they walk in and the save that writes
// them to the file), beside the table engine's open and sums per article
// over the same file in the same run. Peak memory is reported against the
// file's size.
#include <benchmark/benchmark.h>
#include <sys/resource.h>

#include <fstream>
#include <set>
#include <stdexcept>
#include <string>

#include "checking/duplicates.h"
#include "checking/key_order.h"
#include "checking/record_check.h"
#include "checking/rule_loading.h"
#include "checking/rule_set.h"
#include "platform/dbf/table.h"
#include "platform/text/xbase_text.h"
#include "platform/ui/scripted_ui.h"
#include "support/data01a.h"
#include "support/engine_sums.h"

namespace {

using namespace th;
namespace fs = std::filesystem;

constexpr std::uint32_t kRecords = 1'000'000;

dbf::Table must(Result<dbf::Table> t) {
  if (!t) throw std::runtime_error(t.error());
  return std::move(t).value();
}

// The files of the run: the generated data file, a copy the checks write to,
// the rule table and the reference lists made from the file's own codes.
struct Files {
  fs::path dir = fs::temp_directory_path() / "th_check_bench";
  fs::path data, work, rules, units, articles;

  Files() {
    fs::create_directories(dir);
    data = th::bench::data01a_file(dir, kRecords);
    work = dir / "H01A0609.F05";
    fs::copy_file(data, work, fs::copy_options::overwrite_existing);
    rules = dir / "QT1A.dbf";
    write_rules();
    write_references();
  }

  // The rule texts of the expression benchmark, one per line.
  void write_rules() {
    std::ifstream in(fs::path(__FILE__).parent_path() / "rules01a.txt");
    if (!in) throw std::runtime_error("bench/rules01a.txt is missing");
    auto t = must(dbf::Table::create(rules, {{"sothutu", 'N', 3, 0}, {"qui_tac", 'C', 254, 0}}));
    std::string line;
    int n = 0;
    while (std::getline(in, line) && n < 25) {
      if (text::trim(line).empty() || line[0] == '#') continue;
      const auto r = t.append_blank();
      t.set_number(r, 0, ++n);
      t.set_text(r, 1, line);
    }
    t.close();
  }

  // Every unit of the file is known; every 40th article is not, and one is
  // outside district competence, so that the look-ups find errors too.
  void write_references() {
    auto d = must(dbf::Table::open(data, dbf::Mode::ReadOnly));
    std::set<std::string> dv, dl;
    const int fdv = d.field("dv"), fdl = d.field("dl");
    for (std::uint32_t r = 1; r <= d.record_count(); ++r) {
      dv.emplace(text::trim(d.raw(r, fdv)));
      dl.emplace(text::trim(d.raw(r, fdl)));
    }
    units = dir / "MotDV.dbf";
    articles = dir / "DL.dbf";
    auto u = must(dbf::Table::create(units, {{"dv", 'C', 3, 0}}));
    for (const auto& c : dv) u.set_text(u.append_blank(), 0, c);
    u.close();
    auto a = must(dbf::Table::create(articles, {{"DL", 'C', 5, 0}, {"Tq_Huyen", 'N', 1, 0}}));
    int i = 0;
    for (const auto& c : dl) {
      if (++i % 40 == 0) continue;
      const auto r = a.append_blank();
      a.set_text(r, 0, c);
      a.set_number(r, 1, i == 7 ? 0 : 1);
    }
    a.close();
  }
};

Files& files() {
  static Files f;
  return f;
}

session::Context& context() {
  static session::Context ctx{files::Workspace(files().dir)};
  ctx.cap = session::k::chuyen;
  return ctx;
}

void set_memory_counters(benchmark::State& state) {
  rusage ru{};
  getrusage(RUSAGE_SELF, &ru);
  const double peak = static_cast<double>(ru.ru_maxrss) * 1024;
  state.counters["peak_MB"] = peak / 1e6;
  state.counters["peak_per_file"] = peak / static_cast<double>(fs::file_size(files().data));
}

// The table engine's open and the sums of c1..c34 per article.
void BM_OpenAndSums(benchmark::State& state) {
  const auto& f = files();
  for (auto _ : state) benchmark::DoNotOptimize(th::bench::open_and_sum(f.data).rows.data());
  state.SetItemsProcessed(state.iterations() * kRecords);
}

// Opening and loading the rule table, and compiling its rules.
void BM_RuleLoad(benchmark::State& state) {
  const auto& f = files();
  auto data = must(dbf::Table::open(f.data, dbf::Mode::ReadOnly));
  for (auto _ : state) {
    auto t = must(dbf::Table::open(f.rules, dbf::Mode::ReadOnly));
    const auto list = checking::quitac_tep_mang(t);
    checking::RuleSet rules(list, data, context());
    benchmark::DoNotOptimize(list.soqt);
  }
}

// What the driver does before its dialog: the data file opened buffered, the
// reference lists read, the key order built, both passes run and saved. With
// state.range(0), every run starts from the file as generated, whose codes
// all change, so that the save rewrites the whole file; else from the codes
// the run before left, which the save finds unchanged.
void BM_CheckAndDuplicatePasses(benchmark::State& state) {
  const auto& f = files();
  const bool fresh = state.range(0) != 0;
  auto rule_table = must(dbf::Table::open(f.rules, dbf::Mode::ReadOnly));
  const auto list = checking::quitac_tep_mang(rule_table);
  ui::ScriptedUi ui;
  std::uint32_t sobglap = 0;
  for (auto _ : state) {
    if (fresh) {
      state.PauseTiming();
      fs::copy_file(f.data, f.work, fs::copy_options::overwrite_existing);
      state.ResumeTiming();
    }
    auto data = must(dbf::Table::open(f.work, dbf::Mode::Buffered));
    auto u = must(dbf::Table::open(f.units, dbf::Mode::ReadOnly));
    auto a = must(dbf::Table::open(f.articles, dbf::Mode::ReadOnly));
    const checking::References refs{checking::CodeSet::of(u, "dv"),
                                    checking::CodeSet::of(a, "DL", "Tq_Huyen"), true};
    const auto fields = checking::DataFields::of(data, "dl");
    const auto order = checking::unit_article_order(data, fields);
    checking::RuleSet rules(list, data, context());
    checking::record_check_pass(data, order, fields, refs, rules, true, ui);
    sobglap = checking::ktlapbg(data, order, fields);
    data.save_all();
  }
  if (!ui.stops().empty()) state.SkipWithError(ui.stops().front().c_str());
  state.counters["sobglap"] = sobglap;
  state.SetItemsProcessed(state.iterations() * kRecords);
  set_memory_counters(state);
}

// The parts of the above, each alone over a table already open.
void BM_Parts(benchmark::State& state) {
  const auto& f = files();
  auto rule_table = must(dbf::Table::open(f.rules, dbf::Mode::ReadOnly));
  const auto list = checking::quitac_tep_mang(rule_table);
  auto data = must(dbf::Table::open(f.work, dbf::Mode::Buffered));
  auto u = must(dbf::Table::open(f.units, dbf::Mode::ReadOnly));
  auto a = must(dbf::Table::open(f.articles, dbf::Mode::ReadOnly));
  const checking::References refs{checking::CodeSet::of(u, "dv"),
                                  checking::CodeSet::of(a, "DL", "Tq_Huyen"), true};
  const auto fields = checking::DataFields::of(data, "dl");
  auto order = checking::unit_article_order(data, fields);
  checking::RuleSet rules(list, data, context());
  ui::ScriptedUi ui;
  for (auto _ : state) {
    switch (state.range(0)) {
      case 0:
        order = checking::unit_article_order(data, fields);
        break;
      case 1:
        checking::record_check_pass(data, order, fields, refs, rules, true, ui);
        break;
      case 2:
        benchmark::DoNotOptimize(checking::ktlapbg(data, order, fields));
        break;
    }
  }
  state.SetLabel(state.range(0) == 0   ? "key order"
                 : state.range(0) == 1 ? "record check pass"
                                       : "duplicate pass");
}

BENCHMARK(BM_OpenAndSums)->Unit(benchmark::kMillisecond)->MinTime(2);
BENCHMARK(BM_RuleLoad)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_CheckAndDuplicatePasses)->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond)->MinTime(2);
BENCHMARK(BM_Parts)->Arg(0)->Arg(1)->Arg(2)->Unit(benchmark::kMillisecond)->MinTime(2);

}  // namespace

BENCHMARK_MAIN();
