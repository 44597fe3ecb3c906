/*
 * Runs the article, chapter or group totals for the current form. The three commands differ only
 * in heading, spreadsheet suffix and the set of modules they pass to run_for_form, which prepares
 * the session, stores both names in the context and calls the one module that fits the form. The
 * names are stored first because the module receives nothing but the context and the ui.
 */
#include "output/total_menu.h"

#include <string>

#include "output/article_totals.h"
#include "output/chapter_totals.h"
#include "platform/text/xbase_text.h"
#include "session/khoi_tao_bien.h"
#include "tables/forms.h"

namespace th::output {

namespace {

using Module = void (*)(session::Context&, ui::Ui&);

// Filled by position in the braced lists below, so the members must keep this order.
struct Modules {
  Module bieu1ab, bieu7, bieu9_10;
};

void run_for_form(session::Context& ctx, ui::Ui& ui, const std::string& heading,
                  const char* xls_suffix, const Modules& modules) {
  session::khoi_tao_bien(ctx, session::k::chuyen, ctx.sobieu);
  const std::string form(text::trim(ctx.sobieu));
  ctx.tenbieuin = "Biểu " + form + ": " + heading;
  ctx.kquaxls = std::string(text::trim(ctx.ketquaxls)) + xls_suffix;
  // A null entry counts as None: no module runs, although the heading and the spreadsheet name are
  // already set.
  const tables::Form* totalled = tables::totalled_as(form);
  switch (totalled ? totalled->totals : tables::ArticleTotals::None) {
    case tables::ArticleTotals::Forms1AB:
      modules.bieu1ab(ctx, ui);
      break;
    case tables::ArticleTotals::Form7:
      modules.bieu7(ctx, ui);
      break;
    case tables::ArticleTotals::Forms9And10:
      modules.bieu9_10(ctx, ui);
      break;
    case tables::ArticleTotals::None:
      break;
  }
}

}  // namespace

void in_tonghop_dieuluat(session::Context& ctx, ui::Ui& ui) {
  run_for_form(ctx, ui, "In tổng hợp theo điều luật", session::k::dieuluat_xls,
               {menu_bieu1ab, menu_bieu7, menu_bieu9_10});
}

void in_tonghop_chuong(session::Context& ctx, ui::Ui& ui) {
  run_for_form(ctx, ui, "In tổng hợp theo chương điều luật", session::k::chuong_xls,
               {chuong_bieu1ab, chuong_bieu7, chuong_bieu9_10});
}

void in_tonghop_nhom(session::Context& ctx, ui::Ui& ui) {
  run_for_form(ctx, ui, "In tổng hợp theo nhóm điều luật", session::k::nhom_xls,
               {nhom_bieu1ab, nhom_bieu7, nhom_bieu9_10});
}

}  // namespace th::output
