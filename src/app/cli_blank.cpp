// tonghop-cli blank --form F [--pdf FILE]: a blank form of the system menu
// without a window. The print table is printed while the preview/print
// dialog would be open; nothing of it remains afterwards.
#include <cstdio>

#include "app/cli_forms.h"
#include "app/cli_output_ui.h"
#include "app/cli_pdf.h"
#include "app/cli_verbs.h"
#include "shell/blank_forms.h"

namespace th::cli {

int verb_blank(const Args& args) {
  const auto form = args.option("form");
  const shell::BlankForm* blank = form ? shell::blank_form(*form) : nullptr;
  if (!blank || !is_form_number(*form)) return kUsage;
  std::optional<std::filesystem::path> pdf;
  if (!pdf_option(args, pdf)) return kError;

  session::Context ctx{files::Workspace(args.root)};
  OutputDialogUi ui(false, pdf);
  shell::print_blank_form(ctx, ui, *blank);
  return ui.shown() ? status_of(ui) : kError;
}

}  // namespace th::cli
