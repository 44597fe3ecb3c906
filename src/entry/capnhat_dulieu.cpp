#include "entry/capnhat_dulieu.h"

#include "entry/article_entry_model.h"
#include "entry/normalise.h"
#include "platform/text/xbase_text.h"
#include "session/khoi_tao_bien.h"
#include "tables/data_file.h"
#include "tables/open_table.h"

namespace th::entry {

std::string entry_context_line(const session::Context& ctx) {
  return "Cập nhật biểu " + std::string(text::trim(ctx.sobieu)) + " -  Thống kê:  " + ctx.thang +
         "/" + ctx.nam;
}

void capnhat_dulieu(session::Context& ctx, ui::Ui& ui) {
  session::khoi_tao_bien(ctx, session::k::chuyen, ctx.sobieu);
  ctx.ctbao = entry_context_line(ctx);
  // Every one of the four forms starts from the 01A layout; copydl, on
  // leaving the form, rebuilds a 07 or 09 file with its own template.
  if (!ctx.fs.exists(ctx.tepdulieu)) {
    const Status created = tables::create_from_template(
        ctx.fs, tables::entry_template(ctx.paths.psysdata, ctx.sobieu), ctx.tepdulieu);
    if (!created) throw dbf::Error(created.error);
  }
  {
    ArticleEntryModel model(ctx, ui);
    ui.run_dialog(model);
  }
  if (ctx.fs.exists(ctx.tepdulieu)) {
    auto data = tables::open_table_or_throw(ctx.fs, ctx.tepdulieu, dbf::Mode::Buffered);
    normalise_unit_codes(data);
    data.save_all();
    data.close();
  }
  hople_madvmadl(ctx, ui, ctx.tepdulieu);
}

}  // namespace th::entry
