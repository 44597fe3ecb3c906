// The workbench's dry run over a 100 000-record 01A data file: the 25 rules
// of the expression benchmark tried on it as the maintenance dialog's "Thử
// trên số liệu" tries them (each rule over every record, the first flagged
// records kept), and the two relation rules over the pairs of that file and
// a 01B file of as many records; beside them what the check takes for the
// same records and rules.
#include <benchmark/benchmark.h>

#include <fstream>
#include <stdexcept>
#include <string>

#include "checking/key_order.h"
#include "checking/record_check.h"
#include "checking/rule_dry_run.h"
#include "checking/rule_loading.h"
#include "platform/dbf/table.h"
#include "platform/text/xbase_text.h"
#include "platform/ui/scripted_ui.h"
#include "support/data01a.h"
#include "tables/open_table.h"

namespace {

using namespace th;
namespace fs = std::filesystem;

constexpr std::uint32_t kRecords = 100'000;

dbf::Table must(Result<dbf::Table> t) {
  if (!t) throw std::runtime_error(t.error());
  return std::move(t).value();
}

void write_table(const fs::path& path, const std::vector<dbf::FieldSpec>& fields,
                 const std::vector<std::vector<std::string>>& rows) {
  fs::create_directories(path.parent_path());
  auto t = must(dbf::Table::create(path, fields));
  for (const auto& row : rows) {
    const auto r = t.append_blank();
    for (std::size_t i = 0; i < row.size(); ++i)
      if (fields[i].type == 'N')
        t.set_number(r, static_cast<int>(i), std::stod(row[i]));
      else
        t.set_text(r, static_cast<int>(i), row[i]);
  }
  t.close();
}

// A workspace of June 2009, office 05: the 01A and 01B files and the rules.
struct Workspace {
  fs::path root = fs::temp_directory_path() / "th_rule_dry_run_bench";

  Workspace() {
    const fs::path sys = root / "K362_09" / "SysData";
    write_table(sys / "DotTKnay.dbf", {{"Thang_Nay", 'C', 2, 0}, {"Nam_Nay", 'C', 4, 0}},
                {{"6", "2009"}});
    write_table(root / "chung_09" / "User.dbf", {{"madv", 'C', 2, 0}}, {{"05"}});
    const fs::path data = th::bench::data01a_file(root / "cache", kRecords);
    fs::create_directories(root / "B01A_09" / "Data");
    fs::copy_file(data, root / "B01A_09" / "Data" / "H01A0609.F05",
                  fs::copy_options::overwrite_existing);
    fs::create_directories(root / "B01B_09" / "Data");
    th::bench::write_data01a(root / "B01B_09" / "Data" / "H01B0609.F05", kRecords, 2);

    std::ifstream in(fs::path(__FILE__).parent_path() / "rules01a.txt");
    if (!in) throw std::runtime_error("bench/rules01a.txt is missing");
    std::vector<std::vector<std::string>> rules;
    for (std::string line; std::getline(in, line) && rules.size() < 25;)
      if (!text::trim(line).empty() && line[0] != '#')
        rules.push_back({std::to_string(rules.size() + 1), line});
    const std::vector<dbf::FieldSpec> rule_fields{{"sothutu", 'N', 3, 0}, {"qui_tac", 'C', 254, 0}};
    write_table(sys / "QT1A.dbf", rule_fields, rules);
    write_table(sys / "QT1A_1B.dbf", rule_fields, {{"1", "c1 > a2.c1"}, {"2", "c2 + c3 > a2.c2"}});
  }
};

const Workspace& workspace() {
  static const Workspace w;
  return w;
}

void BM_DryRun(benchmark::State& state) {
  const session::Context ctx{files::Workspace(workspace().root)};
  const bool relation = state.range(0) == 1;
  const auto target =
      relation ? checking::relation_rule_target(ctx) : *checking::form_rule_target(ctx, "01A");
  const auto rules = tables::open_table_or_throw(ctx.fs, target.table, dbf::Mode::ReadOnly);
  std::uint32_t flagged = 0, records = 0;
  for (auto _ : state) {
    const auto run = checking::dry_run(ctx, target, rules);
    if (!run.error.empty()) state.SkipWithError(run.error.c_str());
    flagged = run.flagged_by_any;
    records = run.records;
  }
  state.counters["records"] = records;
  state.counters["flagged"] = flagged;
  state.SetLabel(relation ? "relation, 2 rules over the pairs" : "01A, 25 rules");
}

// What the check takes for the same records and rules: the table opened, the
// key order, the record check pass (with empty reference lists: the dry run
// looks nothing up).
void BM_CheckOfTheSameRecords(benchmark::State& state) {
  const session::Context ctx{files::Workspace(workspace().root)};
  const auto target = *checking::form_rule_target(ctx, "01A");
  const auto rule_table = tables::open_table_or_throw(ctx.fs, target.table, dbf::Mode::ReadOnly);
  const auto list = checking::quitac_tep_mang(rule_table);
  const fs::path path = workspace().root / "B01A_09" / "Data" / "H01A0609.F05";
  ui::ScriptedUi ui;
  ui::NoProgress quiet;
  std::uint32_t wrong = 0;
  for (auto _ : state) {
    auto data = must(dbf::Table::open(path, dbf::Mode::ReadOnly));
    const auto fields = checking::DataFields::of(data, "dl");
    benchmark::DoNotOptimize(checking::unit_article_order(data, fields));
    checking::RuleSet rules(list, data, ctx);
    const checking::References refs;
    const auto codes = checking::record_check_pass(data, fields, refs, rules, true, ui, quiet);
    wrong = 0;
    for (std::uint32_t r = 1; r <= codes.size(); ++r) wrong += codes[r] != 0;
  }
  state.counters["wrong"] = wrong;
}

BENCHMARK(BM_DryRun)->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond)->MinTime(2);
BENCHMARK(BM_CheckOfTheSameRecords)->Unit(benchmark::kMillisecond)->MinTime(2);

}  // namespace

BENCHMARK_MAIN();
