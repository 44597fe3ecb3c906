#include "shell/selection.h"

#include "platform/text/xbase_text.h"
#include "session/reference_reads.h"
#include "shell/batdau_model.h"
#include "shell/leaving.h"
#include "shell/menus.h"
#include "shell/startup.h"
#include "tables/data_file.h"
#include "tables/derived_tables.h"

namespace th::shell {

namespace {

void throw_on_failure(const Status& s) {
  if (!s) throw dbf::Error(s.error, s.kind);
}

// The end of the program at a missing common table.
bool stop_at_missing_common(session::Context& ctx, ui::Ui& ui) {
  ui.stop_box(
      "Thiếu file trong C:\\Huyen\\chung_09: DV.dbf/DL.dbf/DL99.dbf/Chuong.dbf/Chuong99.dbf !",
      "Thông báo");
  ctx.reset();
  restore_main_window(ctx, ui);
  ui.quit();
  return false;
}

}  // namespace

bool enter_form_family(session::Context& ctx, ui::Ui& ui, std::string* title_line) {
  const std::string form(text::trim(ctx.sobieu));
  ui.set_title("Tổng hợp mẫu biểu thống kê - mẫu số " + form);
  ui.set_background(find_on_search_path(ctx, "nen_xanh.bmp"));
  if (title_line) title_line->clear();
  if (form == "*") {
    show_menu(ctx, ui, "main");
    return true;
  }

  const session::Paths& p = ctx.paths;
  ctx.chiso = "TT";
  if (!ctx.fs.exists(p.tepdv_chung) || !ctx.fs.exists(p.tepdl99) || !ctx.fs.exists(p.tepchuong))
    return stop_at_missing_common(ctx, ui);
  throw_on_failure(tables::build_dl(ctx.fs, p.tepdl99, p.tepdieuluat));
  throw_on_failure(tables::build_nhom(ctx.fs, p.tepchuong, p.tepnhom));
  ui.maximise();

  const auto office = session::read_office(ctx);
  const std::string tendv = office ? std::string(text::trim(office->tendv)) : std::string();
  const std::string line = "Korvanta " + tendv + " - " + ctx.dtk + ". Mẫu TK số: " + form;
  if (office) session::take_office_names(ctx, *office);
  ctx.madv = tables::office_code_of(office ? office->madv : std::string());

  ctx.tepdonvi = p.tepmotdv;
  throw_on_failure(tables::build_motdv(ctx.fs, session::unit_table(ctx), ctx.madv, p.tepmotdv));

  ui.set_background_text(line);
  if (title_line) *title_line = line;
  show_menu(ctx, ui, menu_of_form(form));
  return true;
}

namespace {

void select_and_enter(session::Context& ctx, ui::Ui& ui) {
  if (!run_startup_block(ctx, ui, StartupBlock::Selection)) return;
  while (text::trim(ctx.sobieu).empty()) {
    {
      BatdauModel dialog(ctx);
      ui.run_dialog(dialog);
    }  // the period table and the form list close with the dialog
    if (ctx.thoat) {
      thoat_mainchinh(ctx, ui);
      return;
    }
    if (text::trim(ctx.sobieu).empty()) ui.stop_box("Hãy chọn số mẫu biểu!");
    session::read_dtk1(ctx);
  }
  enter_form_family(ctx, ui);
}

}  // namespace

void bdieuluat(session::Context& ctx, ui::Ui& ui) {
  try {
    select_and_enter(ctx, ui);
  } catch (...) {
    // The start-up block took the menu bar and the working context away: a
    // fault past it leaves the program as a start leaves it, on the system
    // menu, rather than in a window with no way on. The fault is told by the
    // dispatch.
    ctx.reset();
    restore_main_window(ctx, ui);
    show_menu(ctx, ui, "main");
    throw;
  }
}

}  // namespace th::shell
