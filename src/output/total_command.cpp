/*
 * Computes a statistical total from the data file into the working table Cot.dbf and offers it in
 * the A3 output dialog. The module's kind picks the builder, the sort order and the captions. A
 * single walk over the data feeds both the totals and the unit count, reporting progress block by
 * block. The context values that layouts print must be set before the dialog runs, and Cot.dbf is
 * emptied or erased once it closes.
 */
#include "output/total_command.h"

#include "output/article_totals.h"
#include "output/chapter_totals.h"
#include "output/demsodv.h"
#include "output/figure_sums.h"
#include "output/output_dialog.h"
#include "output/unit_totals.h"
#include "platform/text/xbase_text.h"
#include "session/reference_reads.h"
#include "tables/open_table.h"

namespace th::output {

namespace {

// The steps of a total as its progress display names them.
constexpr const char* kReading = "Đọc tệp dữ liệu";
constexpr const char* kAdding = "Cộng số liệu";

}  // namespace

// These names are also what a3_layout() compares with. "DonVi" matches none of its kinds, so a
// unit total prints with the module's proposed layout.
std::string loaibieu_of(TotalKind kind) {
  switch (kind) {
    case TotalKind::Article:
      return "DieuLuat";
    case TotalKind::Chapter:
      return "Chuong";
    case TotalKind::Group:
      return "Nhom";
    case TotalKind::Unit:
      break;
  }
  return "DonVi";
}

// Drops the numbering: "3.ABC" gives "ABC". A text of two characters or fewer gives an empty one.
std::string shown_level(const std::string& cap) {
  // The first two characters are the digit and the dot, both ASCII.
  return cap.size() > 2 ? cap.substr(2) : std::string();
}

session::LogicalPath cot_path(const session::Context& ctx) {
  return ctx.pdata / "Cot.dbf";
}

// Returns record numbers counted from 1. Units keep the order in which they were built, articles
// sort by the field that chiso names, and chapters and groups sort by "ten".
std::vector<std::uint32_t> cot_order(const dbf::Table& cot, TotalKind kind,
                                     const std::string& chiso) {
  if (kind == TotalKind::Unit) {
    std::vector<std::uint32_t> built(cot.record_count());
    for (std::uint32_t r = 0; r < built.size(); ++r) built[r] = r + 1;
    return built;
  }
  const int key =
      cot.field(kind == TotalKind::Article ? std::string(text::trim(chiso)) : std::string("ten"));
  // The sort works on indexes from 0 while records count from 1, hence i + 1 when reading and the
  // increment afterwards: sorted indexes 2, 0, 1 become records 3, 1, 2.
  auto order =
      text::numeric_order(cot.record_count(), [&](std::uint32_t i) { return cot.raw(i + 1, key); });
  for (auto& r : order) ++r;
  return order;
}

dbf::Table build_cot(const session::Context& ctx, const dbf::Table& data, const TotalModule& module,
                     const AfterBlock& after_block) {
  return build_cot_at(ctx, data, module, ctx.fs.host_or_throw(cot_path(ctx)), after_block);
}

dbf::Table build_cot_at(const session::Context& ctx, const dbf::Table& data,
                        const TotalModule& module, const std::filesystem::path& cot,
                        const AfterBlock& after_block) {
  const auto open = [&](const session::LogicalPath& p) {
    return tables::open_table_or_throw(ctx.fs, p, dbf::Mode::ReadOnly);
  };
  const auto dl = open(ctx.paths.tepdieuluat);
  if (module.kind == TotalKind::Unit)
    return build_unit_totals(data, open(session::unit_table(ctx)), module.figures, cot,
                             after_block);
  if (module.kind == TotalKind::Article)
    return build_article_totals(data, dl, module.figures, cot, after_block);
  const FigureColumns figures(data, module.figures);
  const auto chapters = open(ctx.paths.tepchuong);
  // The inner call walks the data and reports its blocks through after_block; the outer one turns
  // those sums into the table at cot. Groups follow the same two stages.
  if (module.kind == TotalKind::Chapter)
    return build_chapter_totals(theochuong(data, dl, figures, after_block), chapters,
                                module.with_ma, figures.result_fields(data), cot);
  return build_group_totals(theonhom(data, dl, chapters, figures, after_block),
                            open(ctx.paths.tepnhom), module.with_ma, figures.result_fields(data),
                            cot);
}

void run_total(session::Context& ctx, ui::Ui& ui, const TotalModule& module) {
  if (module.set_cong_2bl) ctx.cong_2bl = std::string(20, ' ');
  if (!ctx.fs.exists(ctx.tepdulieu)) {
    // The missing file is passed over silently when cap begins with '3'. The empty test must come
    // first, as front() needs at least one character.
    if (ctx.cap.empty() || ctx.cap.front() != '3')
      ui.stop_box("Không có tệp " + ctx.tepdulieu.str() + "!");
    return;
  }
  auto progress = ui.begin_progress(ctx.tenbieuin);
  // Declared outside the try block because the table is still needed for the dialog, whereas the
  // data table is released when the block ends.
  std::optional<dbf::Table> cot;
  try {
    progress->go_on(kReading, 0, 0);
    std::optional<dbf::Table> data =
        tables::open_table_or_throw(ctx.fs, ctx.tepdulieu, dbf::Mode::ReadOnly);
    // One walk over the data file serves the unit count and the totals.
    UnitCount units(*data);
    const std::uint32_t n = data->record_count();
    progress->go_on(kAdding, 0, n);
    // Both ends of a block are included, so a block from 1 to 100 adds 100 records. Blocks must
    // cover each record exactly once for the unit count to be right.
    cot = build_cot(ctx, *data, module, [&](std::uint32_t first, std::uint32_t last) {
      for (std::uint32_t r = first; r <= last; ++r) units.add(r);
      progress->go_on(kAdding, last, n);
    });
    // Reached only after the whole table is built, so a cancelled or faulty total never hands on a
    // partial count.
    demsodv(ctx, units.count());
  } catch (const ui::Cancelled&) {
    return;  // before Cot.dbf was made: nothing changed
  } catch (const FigureFault& fault) {
    // Nothing is written from a total that would be wrong.
    progress.reset();
    ui.stop_box(figure_fault_message(fault, ctx.tepdulieu.str()));
    return;
  }
  progress.reset();
  auto order = cot_order(*cot, module.kind, ctx.chiso);

  // Set before the dialog runs, because each preview or print reads these values from the context.
  // An article total leaves ctk_theo and ctenc0 as they were.
  ctx.ctbao = shown_level(ctx.cap);
  ctx.loaibieu = loaibieu_of(module.kind);
  ctx.phan = std::string(text::trim(ctx.sobieu));
  if (module.kind == TotalKind::Chapter) {
    ctx.ctk_theo = "Thống kê theo chương điều luật";
    ctx.ctenc0 = "Tên chương";
  } else if (module.kind == TotalKind::Group) {
    ctx.ctk_theo = "Thống kê theo nhóm điều luật";
    ctx.ctenc0 = "Tên nhóm";
  } else if (module.kind == TotalKind::Unit) {
    ctx.ctk_theo = "Thống kê theo đơn vị";
    ctx.ctenc0 = "Tên đơn vị";
  }
  // The dialog keeps a pointer to the table, so cot must stay open until run_dialog returns.
  auto dialog = OutputDialog::in_a3_excel(ctx, ui, *cot, std::move(order), module.proposed_layout,
                                          ctx.loaibieu, ctx.phan);
  ui.run_dialog(dialog);

  // Emptying keeps the file and its structure with no records. Otherwise the table is closed
  // first, since Windows normally refuses to delete an open file.
  if (module.after == CotAfter::Empty) {
    cot->zap();
    cot->close();
  } else {
    cot->close();
    ctx.fs.erase(cot_path(ctx));
  }
}

}  // namespace th::output
