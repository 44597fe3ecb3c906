/*
 * Runs the editable browse windows over a form's data file and cleans the file up afterwards. Two
 * commands share browse, which shows either the duplicates or every record; form 01C has its own
 * path with another order and its own padding of codes. In both, khoi_tao_bien comes first because
 * it sets the data file's name, and the table stays open until the window is done.
 */
#include "checking/browse_commands.h"

#include "checking/browse_model.h"
#include "checking/check_form.h"
#include "checking/duplicates.h"
#include "checking/error_code.h"
#include "checking/key_order.h"
#include "entry/normalise.h"
#include "platform/text/xbase_text.h"
#include "session/khoi_tao_bien.h"
#include "tables/open_table.h"

namespace th::checking {

namespace {

void browse(session::Context& ctx, ui::Ui& ui, bool duplicates_only) {
  session::khoi_tao_bien(ctx, session::k::chuyen, text::trim(ctx.sobieu));
  if (!ctx.fs.exists(ctx.tepdulieu)) {
    ui.stop_box("Không có tệp " + ctx.tepdulieu.str() + "!");
    return;
  }
  auto data = tables::open_table_or_throw(ctx.fs, ctx.tepdulieu);
  // An empty file stops the duplicates command alone; the full browse still opens its window.
  if (duplicates_only && data.record_count() == 0) {
    ui.stop_box("Không có bản ghi nào!");
    data.close();
    return;
  }
  const auto fields = DataFields::of(data, "dl");
  auto rows = unit_article_order(data, fields);
  // The duplicate pass must come before the filter, which picks records by the mark that the pass
  // leaves in their error codes.
  if (duplicates_only) {
    ktlapbg(data, rows, fields);
    rows = dbf::filter(rows, [&](std::uint32_t r) {
      return loi::has_duplicate_mark(error_code(data, fields, r));
    });
  }
  {
    // The inner block ends the model's life before the table it points to is packed and closed.
    BrowseModel window(data, std::move(rows), GridColumns::of_form(ctx.sobieu), ctx.tepdulieu.str(),
                       ui);
    ui.run_dialog(window);
  }
  // Looks for one deletion mark and stops there, so a file without marks is not packed.
  bool any = false;
  for (std::uint32_t r = 1; r <= data.record_count() && !any; ++r) any = data.deleted(r);
  if (any) data.pack();
  data.close();
  // Works from the path rather than the open table, hence after the close.
  entry::hople_madvmadl(ctx, ui, ctx.tepdulieu);
}

}  // namespace

void hieuchinh_banghi_lap(session::Context& ctx, ui::Ui& ui) {
  browse(ctx, ui, true);
}

void hieuchinh_moi_banghi(session::Context& ctx, ui::Ui& ui) {
  browse(ctx, ui, false);
}

void hieuchinh_moi_banghi_01c(session::Context& ctx, ui::Ui& ui) {
  session::khoi_tao_bien(ctx, session::k::chuyen, session::k::cphan_a1);
  if (!ctx.fs.exists(ctx.tepdulieu)) {
    ui.stop_box("Không có tệp " + ctx.tepdulieu.str() + "!");
    return;
  }
  auto data = tables::open_table_or_throw(ctx.fs, ctx.tepdulieu);
  const auto columns = GridColumns::of_form(session::k::cphan_a1);
  const int dv = data.field("dv"), line = data.field(columns.code_field);
  // The two trimmed codes are joined into one text key: unit "01" and line "12" sort as "0112".
  auto rows = dbf::order_by(data, [&](std::uint32_t r) {
    return std::string(text::trim(data.raw(r, dv))) + std::string(text::trim(data.raw(r, line)));
  });
  {
    BrowseModel window(data, std::move(rows), columns, ctx.tepdulieu.str(), ui);
    ui.run_dialog(window);
  }
  // The padding of every record and the removal reach the file in one
  // rewrite: all of them or none.
  data.set_mode(dbf::Mode::Buffered);
  bool any_deleted = false;
  // Runs through to the last record even after a mark is found, since every record may need
  // padding, such as "5" to "05".
  for (std::uint32_t r = 1; r <= data.record_count(); ++r) {
    any_deleted = any_deleted || data.deleted(r);
    for (const int field : {dv, line})
      if (auto padded = entry::normalised_unit(data.raw(r, field)))
        data.set_text(r, field, *padded);
  }
  // Packing writes the padded codes along with the removal, so save_all is needed just when
  // nothing is marked.
  if (any_deleted)
    data.pack();
  else
    data.save_all();
  data.close();
}

}  // namespace th::checking
