// tonghop-cli totals --form F --by article|chapter|group|unit|line [--xls]
// [--pdf FILE]: the total commands of the form-family menus without a window
// (--by line: the general report of form 01C). The result table is printed while
// the A3 (or A4) dialog would be open, then the command disposes of it as in
// the window.
#include <cstdio>
#include <map>

#include "app/cli_output_ui.h"
#include "app/cli_pdf.h"
#include "app/cli_shell_verbs.h"
#include "app/cli_verbs.h"
#include "output/line_totals.h"
#include "output/total_menu.h"
#include "output/unit_totals.h"

namespace th::cli {

int verb_totals(const Args& args) {
  static const std::map<std::string, void (*)(session::Context&, ui::Ui&)> by{
      {"article", output::in_tonghop_dieuluat}, {"chapter", output::in_tonghop_chuong},
      {"group", output::in_tonghop_nhom},       {"line", output::tonghop_chung_01c},
      {"unit", output::in_tonghop_donvi},
  };
  const auto form = args.option("form");
  const auto kind = args.option("by");
  // Form 01C is totalled by line, and only form 01C is; every form by unit.
  if (!form || !kind || !by.contains(*kind) ||
      (*kind != "unit" && (*kind == "line") != (*form == "01C")))
    return kUsage;
  std::optional<std::filesystem::path> pdf;
  if (!pdf_option(args, pdf)) return kError;

  session::Context ctx{files::Workspace(args.root)};
  OutputDialogUi ui(args.flag("xls"), pdf);
  if (!select_headless(ctx, ui, *form, std::nullopt, std::nullopt)) return kError;
  by.at (*kind)(ctx, ui);
  return ui.shown() ? status_of(ui) : kError;
}

}  // namespace th::cli
