#include "checking/check_driver.h"

#include "checking/check_command.h"
#include "checking/check_correct_model.h"
#include "checking/duplicates.h"
#include "checking/exit_list.h"
#include "entry/normalise.h"
#include "tables/open_table.h"

namespace th::checking {

namespace {

// After the dialog has closed: the data file opened again without order, the
// live twins of the marked records lose their duplicate mark (so that the one
// left is no longer called a duplicate), and the marked records go.
void remove_marked(session::Context& ctx, const tables::Form& form) {
  auto data = tables::open_table_or_throw(ctx.fs, ctx.tepdulieu);
  bool any = false;
  for (std::uint32_t r = 1; r <= data.record_count() && !any; ++r) any = data.deleted(r);
  if (any) {
    prgdoiloibgxoa(data, DataFields::of(data, form.key_field()));
    data.pack();
  }
  data.close();
}

// The driver runs until the dialog says the user leaves. Both check
// commands end a cancel alike: while the passes ran nothing of the run was
// written, so the command stops without a word and without its
// normalisation. A list of records to remove left over from a killed run is
// erased first, so that no run applies it. False when cancelled.
bool drive_checks(session::Context& ctx, ui::Ui& ui, const tables::Form& form) {
  erase_exit_list(ctx);
  ctx.thoat = false;
  try {
    while (!ctx.thoat) run_check_driver(ctx, ui, form);
  } catch (const ui::Cancelled&) {
    return false;
  }
  return true;
}

}  // namespace

void kiemtra_hieuchinh(session::Context& ctx, ui::Ui& ui) {
  const auto form = begin_check(ctx, ui);
  if (form && drive_checks(ctx, ui, *form)) entry::hople_madvmadl(ctx, ui, ctx.tepdulieu);
}

void kiemtra_cot_01c(session::Context& ctx, ui::Ui& ui) {
  // The listing's heading names the line while the command runs, however it ends.
  struct LineHeading {
    session::Context& ctx;
    explicit LineHeading(session::Context& c) : ctx(c) { ctx.chitieu2 = "STT.Dòng"; }
    ~LineHeading() { ctx.chitieu2 = session::k::chitieu2; }
  } heading(ctx);
  const auto form = begin_check(ctx, ui);
  if (form && drive_checks(ctx, ui, *form)) entry::hople_madv_a1(ctx, ctx.tepdulieu);
}

void run_check_driver(session::Context& ctx, ui::Ui& ui, const tables::Form& form) {
  {
    auto session = open_check_session(ctx, ui, form);
    if (!session) return;
    CheckCorrectModel dialog(ctx, ui, *session);
    ui.run_dialog(dialog);
    // A dialog that ends without a button of its own was closed by its close box.
    if (!dialog.closed()) dialog.close_box();
    if (dialog.fault()) std::rethrow_exception(dialog.fault());
    session->data.close();
  }
  remove_marked(ctx, form);
  prgloaibobg(ctx);
}

}  // namespace th::checking
