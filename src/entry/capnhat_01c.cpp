#include "entry/capnhat_01c.h"

#include "entry/article_entry_model.h"
#include "entry/normalise.h"
#include "session/khoi_tao_bien.h"
#include "tables/data_file.h"

namespace th::entry {

std::string entry_context_line_01c(const session::Context& ctx) {
  return "Cập nhật biểu 1C -  Thống kê:  " + ctx.thang + "/" + ctx.nam;
}

void capnhat_01c(session::Context& ctx, ui::Ui& ui) {
  session::khoi_tao_bien(ctx, session::k::chuyen, session::k::cphan_a1);
  ctx.ctbao = entry_context_line_01c(ctx);
  const files::LogicalPath model = tables::entry_template(ctx.paths.psysdata, session::k::cphan_a1);
  // Without the template the program cannot go on with the form: it ends, as
  // at a missing table of the start-up.
  if (!ctx.fs.exists(model)) {
    ui.stop_box("Không có tệp: " + model.str() + "!");
    ctx.reset();
    ui.clear_menu_bar();
    ui.quit();
    return;
  }
  if (!ctx.fs.exists(ctx.tepdulieu)) {
    const Status created = tables::create_from_template(ctx.fs, model, ctx.tepdulieu);
    if (!created) throw dbf::Error(created.error);
  }
  {
    ArticleEntryModel dialog(ctx, ui);
    ui.run_dialog(dialog);
  }
  hople_madv_a1(ctx, ctx.tepdulieu);
}

}  // namespace th::entry
