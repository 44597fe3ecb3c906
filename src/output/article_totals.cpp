/*
 * Adds up a data file by article and writes one named record for each article known to the article
 * list. The list is indexed by trimmed code, grouped_totals sums the records whose code is in that
 * index, and each total is joined back to its list entry for name and number. The menu commands
 * differ only in the settings they pass to run_total.
 */
#include "output/article_totals.h"

#include <string>
#include <unordered_map>

#include "output/grouped_totals.h"
#include "output/total_command.h"
#include "platform/text/xbase_text.h"
#include "tables/open_table.h"

namespace th::output {

dbf::Table build_article_totals(const dbf::Table& data, const dbf::Table& dl, int figures,
                                const std::filesystem::path& cot, const AfterBlock& after_block) {
  const int data_dv = data.field("dv"), data_dl = data.field("dl");
  const int dl_code = dl.field("DL"), dl_name = dl.field("TenDL"), dl_tt = dl.field("TT");

  // The first entry of a code names it; a second entry with the same code
  // must not count the article's records twice.
  std::unordered_map<std::string_view, std::uint32_t> article;
  // The keys are views of dl's own bytes, so dl must stay unchanged while the map is in use.
  for (std::uint32_t r = 1; r <= dl.record_count(); ++r)
    article.try_emplace(text::trim(dl.raw(r, dl_code)), r);

  const FigureColumns columns(data, figures);
  const auto totals = grouped_totals(
      data, data_dl, columns,
      [&](std::string_view stored) -> std::optional<std::string> {
        // Returning nothing leaves the record out of the totals. A known code is returned
        // untrimmed, as the result stores it.
        if (!article.contains(text::trim(stored))) return {};
        return std::string(stored);
      },
      after_block);

  // The loop below writes by position: these four fields are 0 to 3 and the figures start at 4.
  std::vector<dbf::FieldSpec> fields{
      {"DV", 'C', data.fields()[data_dv].length, 0},
      {"dl", 'C', data.fields()[data_dl].length, 0},
      {"ten_dl", 'C', dl.fields()[dl_name].length, 0},
      {"TT", 'C', dl.fields()[dl_tt].length, 0},
  };
  const auto sums = columns.result_fields(data);
  fields.insert(fields.end(), sums.begin(), sums.end());

  dbf::Table result = tables::create_whole_table(cot, fields);
  for (const auto& t : totals) {
    // Finds an entry for each total, since only codes in the map passed the filter above.
    const std::uint32_t entry = article.at(text::trim(t.code));
    const std::uint32_t r = result.append_blank();
    // The unit comes from the group's first_record alone, even if other records of the article
    // belong to other units.
    result.set_text(r, 0, data.text(t.first_record, data_dv));
    result.set_text(r, 1, t.code);
    result.set_text(r, 2, dl.text(entry, dl_name));
    result.set_text(r, 3, dl.text(entry, dl_tt));
    set_figures(result, r, 4, t.sums);
  }
  result.save_all();
  return result;
}

namespace {

TotalModule article_module(int figures, std::string proposed_layout, bool cong_2bl,
                           CotAfter after) {
  TotalModule m;
  m.kind = TotalKind::Article;
  m.figures = figures;
  m.proposed_layout = std::move(proposed_layout);
  m.set_cong_2bl = cong_2bl;
  m.after = after;
  return m;
}

}  // namespace

void menu_bieu1ab(session::Context& ctx, ui::Ui& ui) {
  run_total(ctx, ui, article_module(34, "B1A_DL", true, CotAfter::Erase));
}

void menu_bieu7(session::Context& ctx, ui::Ui& ui) {
  run_total(ctx, ui, article_module(19, "B7_DL", false, CotAfter::Empty));
}

void menu_bieu9_10(session::Context& ctx, ui::Ui& ui) {
  run_total(ctx, ui, article_module(22, "B9_DL", true, CotAfter::Erase));
}

}  // namespace th::output
