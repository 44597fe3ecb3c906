// Form 01C over a 1 000 000-record data file: the check driver up to its
// dialog (reference lists, key order, the record check pass kt_cot_1c over 7
// rules, the duplicate pass and the save), and the general report
// cong_inbieu1trang, beside the table engine's open and sums: per line of
// the same 01C file, and per article of the 01A file that every other
// benchmark is set beside, in the same run.
#include <benchmark/benchmark.h>
#include <sys/resource.h>

#include <filesystem>
#include <set>
#include <stdexcept>
#include <string>

#include "checking/check_command.h"
#include "output/line_totals.h"
#include "platform/dbf/table.h"
#include "platform/text/xbase_text.h"
#include "platform/ui/scripted_ui.h"
#include "session/context.h"
#include "support/data01a.h"
#include "support/data01c.h"
#include "support/engine_sums.h"
#include "tables/forms.h"

namespace {

namespace fs = std::filesystem;
using namespace th;

constexpr std::uint32_t kRecords = 1'000'000;

// 01C rules open with a condition of 26 characters that the dialog never shows.
const char* const kRules[] = {
    "c1 < 0 .OR. c2 < 0 .OR. c3 < 0",
    "c2 > c1 .AND. c1 > 500",
    "c3 + c4 + c5 > 2000",
    "c6 + c7 > c1 + c2 + c3 + 1500",
    "INLIST(dl_sele1, '01', '02', '25a') .AND. c8 > 900",
    "c9 > 0 .AND. EMPTY(dv)",
    "IIF(c10 > 0, c10 > c9 * 50 + 900, c9 > 990)",
};

dbf::Table must(Result<dbf::Table> t) {
  if (!t) throw std::runtime_error(t.error());
  return std::move(t).value();
}

fs::path bench_root() {
  static const fs::path root = fs::temp_directory_path() / "th_01c_bench_huyen";
  return root;
}

// A workspace whose unit list knows every unit of the generated file and
// whose line table lists 01 to 39 and 25a; the data file is put back as
// generated before every run of a command that writes it.
struct Workspace {
  session::Context ctx{files::Workspace(bench_root())};
  fs::path pristine, data;

  Workspace() {
    const fs::path dir = bench_root() / "B01C_09" / "Data";
    fs::create_directories(dir);
    fs::create_directories(bench_root() / "K362_09" / "data");
    fs::create_directories(bench_root() / "K362_09" / "SysData");
    pristine = bench::data01c_file(bench_root(), kRecords);
    ctx.sobieu = "01C";
    ctx.cap = session::k::chuyen;
    ctx.chiso = "TT";
    ctx.pdata = ctx.paths.data_dir(tables::form("01C"));
    ctx.tepdulieu = ctx.teph = ctx.paths.data_dir(tables::form("01C")) / "H01C0609.F05";
    data = ctx.fs.host_or_throw(ctx.tepdulieu);
    restore();

    std::set<std::string> units;
    {
      auto t = must(dbf::Table::open(pristine, dbf::Mode::ReadOnly));
      const int dv = t.field("dv");
      for (std::uint32_t r = 1; r <= t.record_count(); ++r) units.emplace(text::trim(t.raw(r, dv)));
    }
    auto u = must(dbf::Table::create(ctx.fs.host_or_throw(ctx.paths.tepmotdv),
                                     {{"dv", 'C', 3, 0}, {"ten", 'C', 30, 0}}));
    for (const auto& c : units) u.set_text(u.append_blank(), 0, c);
    u.close();
    auto l =
        must(dbf::Table::create(ctx.fs.host_or_throw(ctx.paths.tepdong_1c),
                                {{"sttdong", 'C', 3, 0}, {"ten", 'C', 80, 0}, {"tt", 'C', 3, 0}}));
    for (const auto& line : bench::lines_01c()) {
      const auto r = l.append_blank();
      l.set_text(r, 0, line);
      l.set_text(r, 1, "Line " + line);
      l.set_text(r, 2, std::to_string(text::numeric_value(line)));
    }
    l.close();

    int k = 0;
    for (const char* rule : kRules)
      ctx.rules.arqui_tac[static_cast<std::size_t>(k++)] =
          std::string(".NOT.EMPTY(dl_sele1) .AND.(") + rule + ")";
    ctx.rules.soqt = k;
  }

  void restore() const { fs::copy_file(pristine, data, fs::copy_options::overwrite_existing); }
};

Workspace& workspace() {
  static Workspace w;
  return w;
}

void set_memory_counters(benchmark::State& state, const fs::path& file) {
  rusage ru{};
  getrusage(RUSAGE_SELF, &ru);
  const double peak = static_cast<double>(ru.ru_maxrss) * 1024;
  state.counters["peak_MB"] = peak / 1e6;
  state.counters["peak_per_file"] = peak / static_cast<double>(fs::file_size(file));
}

// The yardstick of every benchmark: open + sums of c1..c34 per article of
// the 1 000 000-record 01A file.
void BM_OpenAndSums01A(benchmark::State& state) {
  const fs::path data01a = bench::data01a_file(bench_root(), kRecords);
  for (auto _ : state) benchmark::DoNotOptimize(bench::open_and_sum(data01a).rows.data());
  state.SetItemsProcessed(state.iterations() * kRecords);
}

// The same over the 01C file: open + sums of c1..c10 per line.
void BM_OpenAndSums01C(benchmark::State& state) {
  const fs::path pristine = workspace().pristine;
  for (auto _ : state) benchmark::DoNotOptimize(bench::open_and_sum_01c(pristine).size());
  state.SetItemsProcessed(state.iterations() * kRecords);
}

// What the 01C driver does before its dialog, on the file as generated
// (every code 0, so the pass looks at every record): open buffered, the unit
// and line lists, the key order, kt_cot_1c, ktlapbg, the save.
void BM_Check01C(benchmark::State& state) {
  auto& w = workspace();
  const auto form = *tables::find_form(w.ctx.sobieu);
  ui::ScriptedUi ui;
  std::uint32_t sobglap = 0;
  for (auto _ : state) {
    state.PauseTiming();
    w.restore();
    state.ResumeTiming();
    auto session = checking::open_check_session(w.ctx, ui, form);
    if (!session) {
      state.SkipWithError("no check session");
      return;
    }
    sobglap = session->sobglap;
  }
  if (!ui.stops().empty()) state.SkipWithError(ui.stops().front().c_str());
  state.counters["sobglap"] = sobglap;
  state.SetItemsProcessed(state.iterations() * kRecords);
  set_memory_counters(state, w.pristine);
}

// cong_inbieu1trang whole: the unit count, the totals by line into Cot.dbf
// with the filler lines, its order by TT, the A4 dialog (left at once), and
// Cot.dbf erased.
void BM_GeneralReport01C(benchmark::State& state) {
  auto& w = workspace();
  w.restore();
  for (auto _ : state) {
    ui::ScriptedUi ui;
    ui.expect_dialog("xem_in_a4-excel", [](ui::DialogModel&) {});
    output::cong_inbieu1trang(w.ctx, ui);
  }
  state.SetItemsProcessed(state.iterations() * kRecords);
}

// The 01A file is read last, so that the peak memory of the check is its own.
BENCHMARK(BM_OpenAndSums01C)->Unit(benchmark::kMillisecond)->MinTime(2.0);
BENCHMARK(BM_Check01C)->Unit(benchmark::kMillisecond)->MinTime(2.0);
BENCHMARK(BM_GeneralReport01C)->Unit(benchmark::kMillisecond)->MinTime(2.0);
BENCHMARK(BM_OpenAndSums01A)->Unit(benchmark::kMillisecond)->MinTime(2.0);

}  // namespace

BENCHMARK_MAIN();
