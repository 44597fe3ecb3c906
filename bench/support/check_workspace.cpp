/*
 * Builds on disk the tables that a check of one data file reads, and runs that check with a
 * scripted user interface. The constructor lays down the period, the office, the rules and two
 * code lists drawn from the generated file itself, then sets data and calls fresh(). check() works
 * on data while pristine stays as generated, so calling fresh() before a check() gives it the same
 * starting file again.
 */
#include "support/check_workspace.h"

#include <fstream>
#include <set>
#include <stdexcept>

#include "checking/check_command.h"
#include "platform/text/xbase_text.h"
#include "platform/ui/scripted_ui.h"
#include "support/data01a.h"
#include "tables/forms.h"

namespace th::bench {
namespace fs = std::filesystem;

namespace {

dbf::Table must(Result<dbf::Table> t) {
  if (!t) throw std::runtime_error(t.error());
  return std::move(t).value();
}

}  // namespace

// root is declared before ctx, so ctx can be built from the member; r has been moved from by then.
CheckWorkspace::CheckWorkspace(fs::path r) : root(std::move(r)), ctx{files::Workspace(root)} {
  pristine = data01a_file(fs::temp_directory_path() / "tonghop-bench", kRecords);
  table("C:\\huyen\\K362_09\\SysData\\DotTKnay.dbf", {{"Thang_Nay", 'C', 2}, {"Nam_Nay", 'C', 4}},
        {{"6", "2009"}});
  table("C:\\huyen\\chung_09\\User.dbf",
        {{"madv", 'C', 2}, {"tendv", 'C', 30}, {"diadanh", 'C', 30}}, {{"05", "Phong 5", "X"}});
  std::ifstream in(fs::path(__FILE__).parent_path().parent_path() / "rules01a.txt");
  if (!in) throw std::runtime_error("bench/rules01a.txt is missing");
  std::vector<std::vector<std::string>> rules;
  // Blank lines use up no number: size() + 1 is taken before the row is added, so the rules run
  // from 1 without gaps.
  for (std::string line; std::getline(in, line);)
    if (!text::trim(line).empty()) rules.push_back({std::to_string(rules.size() + 1), line});
  table(ctx.paths.rules_of(tables::form("01A")).str(), {{"sothutu", 'N', 3}, {"qui_tac", 'C', 254}},
        rules);

  auto d = must(dbf::Table::open(pristine, dbf::Mode::ReadOnly));
  std::set<std::string> dv, dl;
  const int fdv = d.field("dv"), fdl = d.field("dl");
  for (std::uint32_t r = 1; r <= d.record_count(); ++r) {
    dv.emplace(text::trim(d.raw(r, fdv)));
    dl.emplace(text::trim(d.raw(r, fdl)));
  }
  std::vector<std::vector<std::string>> units, articles;
  for (const auto& c : dv) units.push_back({c});
  int i = 0;
  // The set yields the codes sorted, so the same file gives the same picks: the 40th, 80th and so
  // on are left out, and the 7th is listed with flag 0.
  for (const auto& c : dl)
    if (++i % 40 != 0) articles.push_back({c, i == 7 ? "0" : "1"});
  table(ctx.paths.tepmotdv.str(), {{"dv", 'C', 3}}, units);
  table(ctx.paths.tepdieuluat.str(), {{"DL", 'C', 5}, {"Tq_Huyen", 'N', 1}}, articles);
  data = host("C:\\huyen\\B01A_09\\Data\\H01A0609.F05");
  fresh();
}

fs::path CheckWorkspace::host(const std::string& logical) {
  const auto p = ctx.fs.host_or_throw(files::LogicalPath(logical));
  fs::create_directories(p.parent_path());
  return p;
}

void CheckWorkspace::table(const std::string& logical, const std::vector<dbf::FieldSpec>& fields,
                           const std::vector<std::vector<std::string>>& rows) {
  auto t = must(dbf::Table::create(host(logical), fields));
  t.set_mode(dbf::Mode::Buffered);
  for (const auto& row : rows) {
    const auto r = t.append_blank();
    for (std::size_t k = 0; k < row.size(); ++k) {
      if (fields[k].type == 'N')
        t.set_number(r, static_cast<int>(k), std::stod(row[k]));
      else
        t.set_text(r, static_cast<int>(k), row[k]);
    }
  }
  t.save_all();
  t.close();
}

void CheckWorkspace::fresh() {
  fs::copy_file(pristine, data, fs::copy_options::overwrite_existing);
}

// A stop box counts as failure even when a result came back; the first one's text is thrown.
std::uint32_t CheckWorkspace::check() {
  ui::ScriptedUi ui;
  ctx.sobieu = "01A";
  auto s = checking::check(ctx, ui);
  if (!s || !ui.stops().empty())
    throw std::runtime_error(ui.stops().empty() ? "no check" : ui.stops().front());
  return s->sobglap;
}

}  // namespace th::bench
