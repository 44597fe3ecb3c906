#include "shell/leaving.h"

#include "session/fault_message.h"
#include "session/khoi_tao_bien.h"
#include "shell/selection.h"
#include "shell/startup.h"
#include "tables/data_file.h"
#include "tables/forms.h"
#include "tables/open_table.h"

namespace th::shell {

namespace {

// What the three leaving commands erase first, since the next selection
// builds them again: temporary indexes of the default directory, the derived
// tables, Cot.dbf and bgxoa.dbf of pdata.
void erase_working_tables(const session::Context& ctx, bool with_unit_list) {
  const session::Paths& p = ctx.paths;
  ctx.fs.erase_matching(p.pdata_program, "*.idx");
  if (!(ctx.pdata == p.pdata_program)) ctx.fs.erase_matching(ctx.pdata, "*.idx");
  ctx.fs.erase(p.tepnhom);
  ctx.fs.erase(p.tepdieuluat);
  if (with_unit_list) ctx.fs.erase(p.tepmotdv);
  ctx.fs.erase(ctx.pdata / "Cot.dbf");
  ctx.fs.erase(ctx.pdata / "bgxoa.dbf");
}

void discard_context(session::Context& ctx, ui::Ui& ui) {
  ctx.reset();
  restore_main_window(ctx, ui);
}

}  // namespace

void copydl(session::Context& ctx, ui::Ui& ui) {
  const tables::Form* form = tables::find_form(ctx.sobieu);
  const files::LogicalPath scratch = ctx.paths.pxls / "DuLieu.dbf";
  if (form && form->rebuilt_on_leaving && ctx.fs.exists(ctx.tepdulieu)) {
    if (auto rebuilt = tables::rebuild_with_template(ctx.fs, ctx.paths.template_of(*form),
                                                     ctx.tepdulieu, scratch);
        !rebuilt)
      ui.stop_box(session::fault_message(ctx, rebuilt.error));
  }
  ctx.fs.erase(scratch);
}

void leave_form_family(session::Context& ctx, ui::Ui& ui) {
  erase_working_tables(ctx, false);
  discard_context(ctx, ui);
}

void thoat_mainsobieu(session::Context& ctx, ui::Ui& ui) {
  leave_form_family(ctx, ui);
  bdieuluat(ctx, ui);
}

void thoat_mainchinh(session::Context& ctx, ui::Ui& ui) {
  const std::string form = ctx.sobieu;
  erase_working_tables(ctx, false);
  for (const char* level : {session::k::ctinh, session::k::chuyen}) {
    session::khoi_tao_bien(ctx, level, form);
    copydl(ctx, ui);
  }
  ctx.fs.erase(ctx.pdata / "Cot.dbf");
  ctx.fs.erase(ctx.pdata / "bgxoa.dbf");
  discard_context(ctx, ui);
  start_program(ctx, ui);
}

void thoat(session::Context& ctx, ui::Ui& ui) {
  erase_working_tables(ctx, true);
  // The program ends even when the period table cannot be emptied; the user
  // is told which table kept its period.
  if (auto period = tables::open_table(ctx.fs, ctx.paths.tepdottknay)) {
    try {
      period->zap();
    } catch (const dbf::Error& e) {
      ui.stop_box(session::fault_message(ctx, e));
    }
  } else {
    ui.stop_box(period.error());
  }
  discard_context(ctx, ui);
  ui.quit();
}

}  // namespace th::shell
