/*
 * Adds up the data file by unit code and shows the result through the shared total command.
 * build_unit_totals groups the records on the trimmed code, looks each code up in the unit table
 * for its name and writes one record per group. in_tonghop_donvi prepares the context and a
 * TotalModule of kind Unit, then leaves the rest to run_total.
 */
#include "output/unit_totals.h"

#include <string_view>
#include <unordered_map>

#include "output/total_command.h"
#include "platform/text/xbase_text.h"
#include "session/khoi_tao_bien.h"
#include "tables/forms.h"
#include "tables/open_table.h"

namespace th::output {

dbf::Table build_unit_totals(const dbf::Table& data, const dbf::Table& units, int figures,
                             const std::filesystem::path& cot, const AfterBlock& after_block) {
  const int data_dv = data.field("dv");
  const int unit_dv = units.field("dv"), unit_name = units.field("ten");
  // The first entry of a code names it, as the unit list takes it.
  std::unordered_map<std::string_view, std::uint32_t> unit;
  // Records count from 1. The keys are views of the bytes in units, not copies, so units must stay
  // unchanged while the map is in use.
  for (std::uint32_t r = 1; r <= units.record_count(); ++r)
    unit.try_emplace(text::trim(units.raw(r, unit_dv)), r);

  const FigureColumns columns(data, figures);
  // " 5" and "5 " are one unit: the code is the trimmed text.
  const auto totals = grouped_totals(
      data, data_dv, columns,
      [](std::string_view stored) -> std::optional<std::string> {
        return std::string(text::trim(stored));
      },
      after_block);

  std::vector<dbf::FieldSpec> fields{
      {"dv", 'C', data.fields()[data_dv].length, 0},
      {"ten", 'C', units.fields()[unit_name].length, 0},
  };
  // The sums follow dv and ten, so the first figure has field index 2, the index handed to
  // set_figures below.
  const auto sums = columns.result_fields(data);
  fields.insert(fields.end(), sums.begin(), sums.end());

  dbf::Table result = tables::create_whole_table(cot, fields);
  for (const auto& t : totals) {
    const std::uint32_t r = result.append_blank();
    result.set_text(r, 0, t.code);
    if (const auto entry = unit.find(t.code); entry != unit.end())
      result.set_text(r, 1, units.text(entry->second, unit_name));
    set_figures(result, r, 2, t.sums);
  }
  result.save_all();
  return result;
}

void in_tonghop_donvi(session::Context& ctx, ui::Ui& ui) {
  session::khoi_tao_bien(ctx, session::k::chuyen, ctx.sobieu);
  const tables::Form* form = tables::find_form(ctx.sobieu);
  if (!form) return;
  const std::string code(form->code);
  ctx.tenbieuin = "Biểu " + code + ": In tổng hợp theo đơn vị";
  ctx.kquaxls = std::string(text::trim(ctx.ketquaxls)) + session::k::donvi_xls;
  // The layout name drops the leading zeros of the form code: 01A gives B1A_DV and 09 gives B9_DV.
  TotalModule module;
  module.kind = TotalKind::Unit;
  module.figures = form->figures;
  module.with_ma = false;
  // The layouts are named as those of the other totals: B1A_DL, B7_DL, ...
  module.proposed_layout = "B" + code.substr(code.find_first_not_of('0')) + "_DV";
  module.after = CotAfter::Erase;
  run_total(ctx, ui, module);
}

}  // namespace th::output
