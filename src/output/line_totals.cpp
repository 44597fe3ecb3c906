/*
 * Adds up a 01C data file by line number and shows the result as the form's general report.
 * line_totals does the counting and adds zero rows for regular lines nobody reported,
 * build_line_totals writes its result to a table, and cong_inbieu1trang shows that table in the
 * dialog and erases it. tonghop_chung_01c sets up the session context first, since the data file
 * and the line table are found through it.
 */
#include "output/line_totals.h"

#include <algorithm>
#include <unordered_map>

#include "output/demsodv.h"
#include "output/output_dialog.h"
#include "output/total_command.h"
#include "platform/text/xbase_text.h"
#include "session/khoi_tao_bien.h"
#include "tables/forms.h"
#include "tables/open_table.h"

namespace th::output {

namespace {

// The unit code that filler rows carry.
constexpr const char* kFillerUnit = "01";
// The layout and the label of the A4 dialog.
constexpr const char* kLayout = "B1C_Chung";
constexpr const char* kLabel = "Biểu 1C";

// The number of figures comes from the form table, so the sums and the fields of the result table
// are built on the same count.
int figures_01c() {
  return tables::find_form(session::k::cphan_a1)->figures;
}

}  // namespace

// Built once, on the first call, and shared afterwards. "25a" stands at the end, out of order,
// which does no harm because line_totals sorts its rows.
const std::vector<std::string>& filler_lines() {
  static const std::vector<std::string> lines = [] {
    std::vector<std::string> v;
    for (int n = 0; n <= 39; ++n) v.push_back((n < 10 ? "0" : "") + std::to_string(n));
    v.push_back("25a");
    return v;
  }();
  return lines;
}

std::vector<LineTotal> line_totals(const dbf::Table& data, const dbf::Table& lines) {
  const int line_code = lines.field("sttdong");
  // The keys are views of the text held by lines, not copies, so that table must stay open and
  // unchanged while the map is in use. try_emplace keeps the first entry of a repeated number.
  std::unordered_map<std::string_view, std::uint32_t> entry_of;
  for (std::uint32_t r = 1; r <= lines.record_count(); ++r)
    entry_of.try_emplace(text::trim(lines.raw(r, line_code)), r);

  const FigureColumns columns(data, figures_01c());
  // Lines are totalled by their trimmed number: " 5" and "5 " are one line
  // of the report, not two rows with the same name.
  const auto groups = grouped_totals(data, data.field("sttdong"), columns,
                                     [&](std::string_view stored) -> std::optional<std::string> {
                                       const auto code = text::trim(stored);
                                       // A number the line table does not know gets no group, so
                                       // its records are left out of the report.
                                       if (!entry_of.contains(code)) return {};
                                       return std::string(code);
                                     });
  const int dv = data.field("dv");
  std::vector<LineTotal> out;
  out.reserve(groups.size() + filler_lines().size());
  // The lookup with at() cannot fail, because only codes found in entry_of were given a group. The
  // unit is that of the group's first record, even if several units reported the line.
  for (const auto& g : groups)
    out.push_back({g.code, std::string(text::rtrim(data.raw(g.first_record, dv))),
                   entry_of.at(g.code), g.sums});
  for (const auto& filler : filler_lines()) {
    const auto entry = entry_of.find(filler);
    if (entry == entry_of.end()) continue;
    // Only lines without a group get a zero row; otherwise a reported line would appear twice.
    const bool reported =
        std::any_of(out.begin(), out.end(), [&](const LineTotal& t) { return t.line == filler; });
    if (!reported)
      out.push_back(
          {filler, kFillerUnit, entry->second, std::vector<std::int64_t>(columns.size(), 0)});
  }
  // The order is by text, which suits two-digit numbers: "25" comes before "25a", and that before
  // "26".
  std::sort(out.begin(), out.end(),
            [](const LineTotal& a, const LineTotal& b) { return a.line < b.line; });
  return out;
}

dbf::Table build_line_totals(const dbf::Table& data, const dbf::Table& lines,
                             const std::filesystem::path& cot) {
  const auto totals = line_totals(data, lines);
  const auto width = [](const dbf::Table& t, std::string_view field) {
    return t.fields()[static_cast<std::size_t>(t.field(field))].length;
  };
  // Room for the filler codes whatever widths the data file has.
  const auto at_least = [](std::uint16_t w, std::uint16_t min) { return std::max(w, min); };
  // These four fields take positions 0 to 3, and the figures start at 4. The set_text and
  // set_figures calls below use these numbers, so a field added here shifts them.
  std::vector<dbf::FieldSpec> fields{
      {"DV", 'C', at_least(width(data, "dv"), 2), 0},
      {"STTDong", 'C', at_least(width(data, "sttdong"), 3), 0},
      {"ten", 'C', width(lines, "ten"), 0},
      {"TT", 'C', width(lines, "tt"), 0},
  };
  const auto sums = FigureColumns(data, figures_01c()).result_fields(data);
  fields.insert(fields.end(), sums.begin(), sums.end());

  dbf::Table result = tables::create_whole_table(cot, fields);
  const int ten = lines.field("ten"), tt = lines.field("tt");
  for (const auto& t : totals) {
    const std::uint32_t r = result.append_blank();
    result.set_text(r, 0, t.unit);
    result.set_text(r, 1, t.line);
    // A short number fits because the field is at least three wide, as "25a" needs.
    result.set_text(r, 2, lines.text(t.entry, ten));
    result.set_text(r, 3, lines.text(t.entry, tt));
    set_figures(result, r, 4, t.sums);
  }
  result.save_all();
  return result;
}

void cong_inbieu1trang(session::Context& ctx, ui::Ui& ui) {
  const auto tam = ctx.pdata / "Tam.dbf";
  ctx.fs.erase(tam);
  std::optional<dbf::Table> data =
      tables::open_table_or_throw(ctx.fs, ctx.tepdulieu, dbf::Mode::ReadOnly);
  // Counted before any filler line is added, from the file as it is.
  demsodv(ctx, *data);
  // The line table is open only inside this function object, which runs at once; the names needed
  // from it are already copied into the result.
  dbf::Table cot = [&] {
    const auto lines =
        tables::open_table_or_throw(ctx.fs, ctx.paths.tepdong_1c, dbf::Mode::ReadOnly);
    return build_line_totals(*data, lines, ctx.fs.host_or_throw(cot_path(ctx)));
  }();
  // The data file is released before the dialog opens, since from here on only the result table is
  // read.
  data.reset();
  // Without an index expression in ctx.chiso the rows are ordered by TT.
  auto order = cot_order(cot, TotalKind::Article, ctx.chiso.empty() ? "TT" : ctx.chiso);

  ctx.ctbao = shown_level(ctx.cap);
  ctx.loaibieu = kLabel;
  auto dialog =
      OutputDialog::xem_in_a4_excel(ctx, ui, cot, std::move(order), kLayout, ctx.loaibieu);
  ui.run_dialog(dialog);
  cot.close();
  // The result table must be closed before its file is erased.
  ctx.fs.erase(cot_path(ctx));
  ctx.fs.erase(tam);
}

void tonghop_chung_01c(session::Context& ctx, ui::Ui& ui) {
  // Sets ctx.tepdulieu for 01C, which the test below and cong_inbieu1trang both depend on.
  session::khoi_tao_bien(ctx, session::k::chuyen, session::k::cphan_a1);
  if (!ctx.fs.exists(ctx.tepdulieu)) {
    ui.stop_box("Không có tệp " + ctx.tepdulieu.str() + "!");
    return;
  }
  cong_inbieu1trang(ctx, ui);
}

}  // namespace th::output
