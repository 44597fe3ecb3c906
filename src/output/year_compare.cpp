/*
 * Sets the totals of the current period beside those of a year earlier and shows them in the A3
 * dialog. The menu command asks for kind and columns, and so_sanh_cung_ky checks that both data
 * files exist, builds the plain totals of each into a scratch table and has build_comparison join
 * the two into Cot.dbf. The joined table is already in display order. The scratch tables go
 * however the command ends, and Cot.dbf goes once the dialog is left.
 */
#include "output/year_compare.h"

#include <algorithm>
#include <cmath>
#include <map>
#include <optional>

#include "output/compare_dialog_model.h"
#include "output/demsodv.h"
#include "output/figure_sums.h"
#include "output/output_dialog.h"
#include "output/total_menu.h"
#include "output/unit_totals.h"
#include "platform/text/xbase_text.h"
#include "session/khoi_tao_bien.h"
#include "tables/forms.h"
#include "tables/open_table.h"

namespace th::output {

namespace {

// The fields that name a row of the plain totals, the first of them its key.
std::vector<std::string> naming_fields(TotalKind kind) {
  switch (kind) {
    case TotalKind::Article:
      return {"dl", "ten_dl"};
    case TotalKind::Unit:
      return {"dv", "ten"};
    case TotalKind::Chapter:
    case TotalKind::Group:
      break;
  }
  return {"ten"};
}

// One row of the comparison while it is built.
struct Row {
  // The three members below are filled when the key is first met; later records with that key only
  // add to the figures.
  std::vector<std::string> names;  // the naming fields' bytes, of whichever period had the row
  std::string order_text;          // TT, ten or dv: what the plain totals order by
  std::vector<std::int64_t> now, before;
};

// Whole integers keep the sums and differences exact; a fraction in the field would be cut off.
std::int64_t figure_of(const dbf::Table& t, std::uint32_t r, int field) {
  return static_cast<std::int64_t>(t.number(r, field));
}

// The menu command of the plain totals of a kind: the offer when the earlier
// file is missing.
void plain_totals(session::Context& ctx, ui::Ui& ui, TotalKind kind) {
  switch (kind) {
    case TotalKind::Article:
      return in_tonghop_dieuluat(ctx, ui);
    case TotalKind::Chapter:
      return in_tonghop_chuong(ctx, ui);
    case TotalKind::Group:
      return in_tonghop_nhom(ctx, ui);
    case TotalKind::Unit:
      break;
  }
  in_tonghop_donvi(ctx, ui);
}

struct KindTexts {
  const char* by;         // "theo điều luật"
  const char* name_head;  // ctenc0
  const char* layout;
  const char* xls_suffix;
};

KindTexts texts_of(TotalKind kind) {
  switch (kind) {
    case TotalKind::Article:
      return {"theo điều luật", "Tên điều luật", "SS_DL", session::k::dieuluat_xls};
    case TotalKind::Chapter:
      return {"theo chương điều luật", "Tên chương", "SS_ch_nh", session::k::chuong_xls};
    case TotalKind::Group:
      return {"theo nhóm điều luật", "Tên nhóm", "SS_ch_nh", session::k::nhom_xls};
    case TotalKind::Unit:
      break;
  }
  return {"theo đơn vị", "Tên đơn vị", "SS_DV", session::k::donvi_xls};
}

}  // namespace

// Both tables must have the naming fields, the order field and a field cK for each requested
// column. They are read one after the other into rows held in memory, which are then sorted and
// written.
dbf::Table build_comparison(const dbf::Table& now, const dbf::Table& before, TotalKind kind,
                            const std::vector<int>& columns, const std::filesystem::path& cot) {
  const auto names = naming_fields(kind);
  const std::string order_field = kind == TotalKind::Article ? "TT"
                                  : kind == TotalKind::Unit  ? "dv"
                                                             : "ten";
  std::vector<Row> rows;
  // Holds positions in rows rather than pointers, because rows moves its elements as it grows.
  std::map<std::string, std::size_t, std::less<>> by_key;
  // Adds one table to the rows. Field numbers are looked up per table, so the two may hold their
  // fields in different places.
  const auto take = [&](const dbf::Table& t, bool is_now) {
    std::vector<int> name_fields, figure_fields;
    for (const auto& n : names) name_fields.push_back(t.field(n));
    for (int k : columns) figure_fields.push_back(t.field("c" + std::to_string(k)));
    const int order = t.field(order_field);
    for (std::uint32_t r = 1; r <= t.record_count(); ++r) {
      const std::string key(text::trim(t.raw(r, name_fields.front())));
      // rows.size() is the position the new row is about to get; for a known key the stored
      // position stays and nothing is added.
      auto [it, added] = by_key.try_emplace(key, rows.size());
      if (added) {
        Row& row = rows.emplace_back();
        for (int f : name_fields) row.names.emplace_back(t.raw(r, f));
        row.order_text = std::string(t.raw(r, order));
        // Both sides start at zero, so a row found in one period alone shows 0 for the other.
        row.now.assign(columns.size(), 0);
        row.before.assign(columns.size(), 0);
      }
      auto& sums = is_now ? rows[it->second].now : rows[it->second].before;
      // Adds instead of assigning, so records whose keys are equal after trimming are merged.
      for (std::size_t c = 0; c < columns.size(); ++c) sums[c] += figure_of(t, r, figure_fields[c]);
    }
  };
  // The current period goes first: a row found in both keeps its names and order text from there.
  take(now, true);
  take(before, false);
  // As the plain totals: by the number TT or ten begins with, then the text;
  // units by their code.
  std::stable_sort(rows.begin(), rows.end(), [&](const Row& a, const Row& b) {
    // Comparing the number first puts 9 before 10, which plain text order would reverse.
    if (kind != TotalKind::Unit) {
      const auto na = text::numeric_value(a.order_text), nb = text::numeric_value(b.order_text);
      if (na != nb) return na < nb;
    }
    return text::trim(a.order_text) < text::trim(b.order_text);
  });

  std::vector<dbf::FieldSpec> fields;
  for (std::size_t i = 0; i < names.size(); ++i)
    fields.push_back({names[i], 'C', now.fields()[now.field(names[i])].length, 0});
  // Wide enough for any sum of either table and for their difference.
  const auto width = [&](int k) {
    // One place more than the wider field leaves room for the sign of a difference: with 10 and 9
    // places the width is 11, enough for 0 - 9999999999.
    const auto& f = now.fields()[now.field("c" + std::to_string(k))];
    const auto& g = before.fields()[before.field("c" + std::to_string(k))];
    return static_cast<std::uint8_t>(std::max(f.length, g.length) + 1);
  };
  for (int k : columns) {
    const std::string c = "c" + std::to_string(k);
    fields.push_back({c + "_now", 'N', width(k), 0});
    fields.push_back({c + "_before", 'N', width(k), 0});
    fields.push_back({c + "_change", 'N', width(k), 0});
    fields.push_back({c + "_pct", 'N', 12, 1});
  }
  dbf::Table result = tables::create_whole_table(cot, fields);
  for (const auto& row : rows) {
    const std::uint32_t r = result.append_blank();
    for (std::size_t i = 0; i < names.size(); ++i)
      result.set_text(r, static_cast<int>(i), row.names[i]);
    // Runs over the result fields in the order they were declared: the names, then four per
    // compared column.
    int f = static_cast<int>(names.size());
    for (std::size_t c = 0; c < columns.size(); ++c) {
      result.set_number(r, f++, static_cast<double>(row.now[c]));
      result.set_number(r, f++, static_cast<double>(row.before[c]));
      result.set_number(r, f++, static_cast<double>(row.now[c] - row.before[c]));
      // No percentage of nothing: the field stays blank.
      if (row.before[c] != 0) {
        // Rounded to the single decimal of the field: 13 against 12 is 8.333..., times 10 rounds
        // to 83, giving 8.3. A drop from 12 to 9 gives -25.0.
        const double pct = 100.0 * static_cast<double>(row.now[c] - row.before[c]) /
                           static_cast<double>(row.before[c]);
        result.set_number(r, f, std::round(pct * 10.0) / 10.0);
      }
      // Steps past the percentage field even when it was left blank, so that the next column
      // starts at its own field.
      ++f;
    }
  }
  result.save_all();
  return result;
}

bool so_sanh_cung_ky(session::Context& ctx, ui::Ui& ui, const CompareChoice& choice,
                     WithoutEarlier without) {
  session::khoi_tao_bien(ctx, session::k::chuyen, ctx.sobieu);
  const tables::Form* form = tables::find_form(ctx.sobieu);
  if (!form) return false;
  if (!ctx.fs.exists(ctx.tepdulieu)) {
    ui.stop_box("Không có tệp " + ctx.tepdulieu.str() + "!");
    return false;
  }
  // Asked for only after the session is set up and the current file is known to exist.
  const auto earlier = session::earlier_year_data_file(ctx);
  if (!ctx.fs.exists(earlier)) {
    if (without == WithoutEarlier::Stop) {
      ui.stop_box("Không có tệp " + earlier.str() + " của cùng kỳ năm trước!");
      return false;
    }
    ui.stop_box("Không có tệp " + earlier.str() +
                " của cùng kỳ năm trước: chỉ in số liệu của kỳ này!");
    // Even when the plain totals are shown the result is false, since no comparison took place.
    plain_totals(ctx, ui, choice.kind);
    return false;
  }
  const KindTexts texts = texts_of(choice.kind);
  const std::string code(form->code);
  ctx.tenbieuin = "Biểu " + code + ": So sánh cùng kỳ năm trước " + texts.by;
  ctx.kquaxls = std::string(text::trim(ctx.ketquaxls)) + "_SS" + texts.xls_suffix;

  TotalModule module;
  module.kind = choice.kind;
  module.figures = form->figures;
  // Chapter and group rows are named by ten alone here, so the field Ma is not needed.
  module.with_ma = false;
  // The plain totals of both periods are built beside Cot.dbf and erased
  // however the command ends.
  const auto scratch_now = ctx.pdata / "CotNay.dbf", scratch_before = ctx.pdata / "CotTruoc.dbf";
  // Declared before the try block, so its destructor runs after the tables opened inside are gone,
  // on a return as well as on an exception.
  struct Scratch {
    const session::Context& ctx;
    std::vector<session::LogicalPath> files;
    ~Scratch() {
      for (const auto& f : files)
        if (ctx.fs.exists(f)) ctx.fs.erase(f);
    }
  } scratch{ctx, {scratch_now, scratch_before}};
  std::optional<dbf::Table> cot;
  try {
    const auto now_data = tables::open_table_or_throw(ctx.fs, ctx.tepdulieu, dbf::Mode::ReadOnly);
    const auto before_data = tables::open_table_or_throw(ctx.fs, earlier, dbf::Mode::ReadOnly);
    // Counts units in the same pass that adds up the current file; the block bounds first and last
    // are both included. The earlier file takes no part in the count.
    UnitCount units(now_data);
    auto now = build_cot_at(ctx, now_data, module, ctx.fs.host_or_throw(scratch_now),
                            [&](std::uint32_t first, std::uint32_t last) {
                              for (std::uint32_t r = first; r <= last; ++r) units.add(r);
                            });
    demsodv(ctx, units.count());
    std::optional<dbf::Table> before;
    // Has its own handler so that the message names the earlier file; a fault in the current file
    // reaches the outer handler, which names tepdulieu.
    try {
      before = build_cot_at(ctx, before_data, module, ctx.fs.host_or_throw(scratch_before));
    } catch (const FigureFault& fault) {
      ui.stop_box(figure_fault_message(fault, earlier.str()));
      return false;
    }
    cot = build_comparison(now, *before, choice.kind, choice.columns,
                           ctx.fs.host_or_throw(cot_path(ctx)));
    now.close();
    before->close();
  } catch (const FigureFault& fault) {
    ui.stop_box(figure_fault_message(fault, ctx.tepdulieu.str()));
    return false;
  }
  // Record numbers from 1 upward: build_comparison wrote the rows sorted, so no separate ordering
  // is needed.
  std::vector<std::uint32_t> order(cot->record_count());
  for (std::uint32_t r = 0; r < order.size(); ++r) order[r] = r + 1;
  ctx.ctbao = shown_level(ctx.cap);
  ctx.loaibieu = "SoSanh";
  ctx.phan = code;
  ctx.ctk_theo = std::string("So sánh với cùng kỳ năm trước, ") + texts.by;
  ctx.ctenc0 = texts.name_head;
  auto dialog = OutputDialog::in_a3_excel(ctx, ui, *cot, std::move(order), texts.layout,
                                          ctx.loaibieu, ctx.phan);
  ui.run_dialog(dialog);
  // Closed before its file is erased.
  cot->close();
  ctx.fs.erase(cot_path(ctx));
  return true;
}

void so_sanh_cung_ky_menu(session::Context& ctx, ui::Ui& ui) {
  const tables::Form* form = tables::find_form(ctx.sobieu);
  if (!form) return;
  // The form is looked up first because the dialog needs its number of figures. Leaving the dialog
  // without agreeing changes nothing.
  CompareDialogModel dialog(form->figures, ui);
  ui.run_dialog(dialog);
  if (!dialog.agreed()) return;
  so_sanh_cung_ky(ctx, ui, dialog.choice());
}

}  // namespace th::output
