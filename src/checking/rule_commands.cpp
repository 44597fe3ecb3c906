/*
 * Each command picks a RuleTarget and hands it to behind_password, which records the table in the
 * context and gives test_password the maintenance as a callback. Where a command sets loaibieu, it
 * does so before that call.
 */
#include "checking/rule_commands.h"

#include "checking/rule_maintenance_model.h"
#include "checking/test_password_model.h"
#include "platform/text/xbase_text.h"

namespace th::checking {

namespace {

void behind_password(session::Context& ctx, ui::Ui& ui, const RuleTarget& target) {
  ctx.thoat = true;
  ctx.tepquitac = target.table;
  // The callback captures this call's arguments by reference, so it may run only until
  // test_password returns.
  test_password(ctx, ui, [&] { frmcapnhat_quitac(ctx, ui, target); });
}

}  // namespace

void congthuc_bieu(session::Context& ctx, ui::Ui& ui) {
  const std::string form(text::trim(ctx.sobieu));
  const auto target = form_rule_target(ctx, form);
  if (!target) {
    ui.stop_box("Biểu " + form + " không có bảng công thức kiểm tra!");
    return;
  }
  ctx.loaibieu = "Biểu " + form;
  behind_password(ctx, ui, *target);
}

void congthuc_quanhe_01a_01b(session::Context& ctx, ui::Ui& ui) {
  ctx.loaibieu = "Quan hệ biểu 1A & 1B";
  behind_password(ctx, ui, relation_rule_target(ctx));
}

void congthuc_01c(session::Context& ctx, ui::Ui& ui) {
  behind_password(ctx, ui, *form_rule_target(ctx, session::k::cphan_a1));
}

}  // namespace th::checking
