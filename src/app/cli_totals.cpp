// tonghop-cli totals --form F --by article|chapter|group [--xls] [--pdf FILE]:
// the total commands of the form-family menus without a window. The result
// table is printed while the A3 dialog would be open, then the command
// disposes of it as in the window.
#include <map>

#include "app/cli_output_ui.h"
#include "app/cli_pdf.h"
#include "app/cli_shell_verbs.h"
#include "app/cli_verbs.h"
#include "output/total_menu.h"

namespace th::cli {

int verb_totals(const Args& args) {
  static const std::map<std::string, void (*)(session::Context&, ui::Ui&)> by{
      {"article", output::in_tonghop_dieuluat},
      {"chapter", output::in_tonghop_chuong},
      {"group", output::in_tonghop_nhom},
  };
  const auto form = args.option("form");
  const auto kind = args.option("by");
  if (!form || !kind || !by.contains(*kind)) return kUsage;
  std::optional<std::filesystem::path> pdf;
  if (!pdf_option(args, pdf)) return kError;

  session::Context ctx{files::Workspace(args.root)};
  OutputDialogUi ui(args.flag("xls"), pdf);
  if (!select_headless(ctx, ui, *form, std::nullopt, std::nullopt)) return kError;
  by.at (*kind)(ctx, ui);
  return ui.shown() ? kOk : kError;
}

}  // namespace th::cli
