// The check-and-correct dialog's model over a 1 000 000-record 01A data file
// with tens of thousands of errors: opening it (both passes, saved, and the
// model on its first row), each of the steps a person takes in it (the three
// views, a search, a jump to the last record), and one change of cell with
// the row check that follows (19 rules, the look-ups, the view set again).
// Goals: opening within 1.5 s, every step under 50 ms.
#include <benchmark/benchmark.h>
#include <unistd.h>

#include <set>
#include <stdexcept>
#include <string>

#include "checking/check_command.h"
#include "checking/check_correct_model.h"
#include "checking/check_form.h"
#include "platform/dbf/table.h"
#include "platform/text/xbase_text.h"
#include "platform/ui/scripted_ui.h"
#include "support/data01a.h"
#include "tables/forms.h"

namespace {

using namespace th;
namespace fs = std::filesystem;

constexpr std::uint32_t kRecords = 1'000'000;

dbf::Table must(Result<dbf::Table> t) {
  if (!t) throw std::runtime_error(t.error());
  return std::move(t).value();
}

// A workspace of one process: the generated file (kept between runs), the
// data file the dialog works on, the unit list with every unit of the file
// and the article list without every 40th article.
struct Workspace {
  fs::path dir = fs::temp_directory_path() / "th_check_dialog_bench";
  fs::path root = dir / ("root_" + std::to_string(::getpid()));
  fs::path pristine, data;
  session::Context ctx{files::Workspace(root)};

  Workspace() {
    fs::create_directories(root / "K362_09" / "data");
    fs::create_directories(root / "B01A_09" / "Data");
    pristine = th::bench::data01a_file(dir, kRecords);
    data = root / "B01A_09" / "Data" / "H01A0609.F05";
    write_references();
    ctx.sobieu = "01A";
    ctx.cap = session::k::chuyen;
    ctx.thang = "6";
    ctx.nam = "09";
    ctx.pdata = files::LogicalPath("C:\\huyen\\B01A_09\\Data");
    ctx.tepdulieu = ctx.pdata / "H01A0609.F05";
    // Rare figures make a record wrong: a few hundred records break a rule.
    for (int k = 1; k <= 19; ++k)
      ctx.rules.arqui_tac[static_cast<std::size_t>(k - 1)] = "c" + std::to_string(k) + ">990";
    ctx.rules.soqt = 19;
  }
  ~Workspace() { fs::remove_all(root); }

  void write_references() {
    auto d = must(dbf::Table::open(pristine, dbf::Mode::ReadOnly));
    std::set<std::string> dv, dl;
    for (std::uint32_t r = 1; r <= d.record_count(); ++r) {
      dv.emplace(text::trim(d.raw(r, d.field("dv"))));
      dl.emplace(text::trim(d.raw(r, d.field("dl"))));
    }
    auto u = must(dbf::Table::create(root / "K362_09" / "data" / "MotDV.dbf", {{"dv", 'C', 3, 0}}));
    for (const auto& c : dv) u.set_text(u.append_blank(), 0, c);
    u.close();
    auto a = must(dbf::Table::create(root / "K362_09" / "data" / "DL.dbf",
                                     {{"DL", 'C', 5, 0}, {"Tq_Huyen", 'N', 1, 0}}));
    int i = 0;
    for (const auto& c : dl) {
      if (++i % 40 == 0) continue;
      const auto r = a.append_blank();
      a.set_text(r, 0, c);
      a.set_number(r, 1, 1);
    }
    a.close();
  }

  // The data file as generated, codes 0.
  void fresh_data() { fs::copy_file(pristine, data, fs::copy_options::overwrite_existing); }

  std::unique_ptr<checking::CheckSession> open(ui::Ui& ui) {
    auto session = checking::open_check_session(ctx, ui, *tables::find_form(ctx.sobieu));
    if (!session) throw std::runtime_error("the session did not open");
    return session;
  }
};

Workspace& workspace() {
  static Workspace w;
  return w;
}

// Both passes written to the file, then the model on the first row of "Mọi lỗi".
void BM_OpenDialogModel(benchmark::State& state) {
  auto& w = workspace();
  ui::ScriptedUi ui;
  std::size_t rows = 0;
  for (auto _ : state) {
    state.PauseTiming();
    w.fresh_data();
    state.ResumeTiming();
    auto session = w.open(ui);
    checking::CheckCorrectModel model(w.ctx, ui, *session);
    rows = model.row_count();
    benchmark::DoNotOptimize(rows);
  }
  state.counters["rows_in_view"] = static_cast<double>(rows);
}

// One change of cell: the cursor goes to another row (every tenth time after
// an edit of a figure), the row check runs on it and the view is set again.
void BM_ChangeCell(benchmark::State& state) {
  auto& w = workspace();
  ui::ScriptedUi ui;
  w.fresh_data();
  auto session = w.open(ui);
  checking::CheckCorrectModel model(w.ctx, ui, *session);
  std::size_t i = 0;
  for (auto _ : state) {
    const std::size_t row = (i * 7919) % model.row_count();
    if (i % 10 == 0) model.set_cell(row, 2 + static_cast<int>(i % 34), std::to_string(i % 7));
    model.change_cell(row, 2 + static_cast<int>(i % 34));
    ++i;
  }
  state.counters["rows_in_view"] = static_cast<double>(model.row_count());
}

// One step of the dialog on its model as it opened: a view option, the
// search for the unit and article of the middle row of the view it opened
// on, a jump to the last record.
void BM_Step(benchmark::State& state) {
  auto& w = workspace();
  ui::ScriptedUi ui;
  w.fresh_data();
  auto session = w.open(ui);
  checking::CheckCorrectModel model(w.ctx, ui, *session);
  const std::uint32_t middle = model.record_at(model.row_count() / 2);
  const auto dv = std::string(text::trim(session->data.raw(middle, session->fields.dv)));
  const auto dl = std::string(text::trim(session->data.raw(middle, session->fields.code)));
  using View = checking::CheckCorrectModel::View;
  const int step = static_cast<int>(state.range(0));
  for (auto _ : state) {
    switch (step) {
      case 0:
      case 1:
      case 2:
        // From another view each time, as a person changes views.
        state.PauseTiming();
        model.choose_view(step == 0 ? View::Restricted : View::AllErrors);
        state.ResumeTiming();
        model.choose_view(step == 0   ? View::AllErrors
                          : step == 1 ? View::Restricted
                                      : View::Duplicates);
        break;
      case 3:
        model.open_search();
        model.set_search_unit(dv);
        model.set_search_article(dl);
        model.search();
        break;
      default:
        model.go_first();
        model.go_last();
    }
  }
  const char* labels[] = {"view Mọi lỗi", "view Hạn chế", "view Bản ghi lặp",
                          "a search for a unit and article", "to the first record and the last"};
  state.SetLabel(labels[step]);
  state.counters["rows_in_view"] = static_cast<double>(model.row_count());
}

BENCHMARK(BM_OpenDialogModel)->Unit(benchmark::kMillisecond)->Iterations(3)->Repetitions(5);
BENCHMARK(BM_Step)->DenseRange(0, 4)->Unit(benchmark::kMillisecond)->Iterations(30)->Repetitions(3);
BENCHMARK(BM_ChangeCell)->Unit(benchmark::kMicrosecond)->Iterations(10'000)->Repetitions(5);

}  // namespace

BENCHMARK_MAIN();
