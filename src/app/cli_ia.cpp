// tonghop-cli ia [--form 01A|01B] [--notes] [--xls] [--pdf FILE]: Phần IA of
// the inter-agency report without a window. While the Phần IA dialog would be
// open, the 41 rows of its export are printed as SoTT,Vu,BiCan, or with
// --notes the three data notes; --xls writes BLN1AH.xls, --pdf the layout LN1A.
#include "app/cli_forms.h"
#include "app/cli_output_ui.h"
#include "app/cli_shell_verbs.h"
#include "app/cli_verbs.h"
#include "output/lienganh_ia.h"

namespace th::cli {

int verb_ia(const Args& args) {
  const std::string form = args.option("form").value_or("01A");
  if (!is_relation_form(form)) return kUsage;
  std::optional<std::filesystem::path> pdf;
  if (auto p = args.option("pdf")) pdf = std::filesystem::absolute(*p);
  const bool notes = args.flag("notes");

  session::Context ctx{files::Workspace(args.root)};
  OutputDialogUi ui(args.flag("xls"), pdf, [&](output::OutputDialog& dialog) {
    if (notes) {
      print_notes(ctx);
      return;
    }
    print_csv_row({"SoTT", "Vu", "BiCan"});
    for (const auto& row : output::part_ia_rows(dialog.table()))
      print_csv_row({std::to_string(row.sott), std::to_string(row.vu), std::to_string(row.bican)});
  });
  if (!select_headless(ctx, ui, form, std::nullopt, std::nullopt)) return kError;
  output::baocao_lienganh_ia(ctx, ui);
  return ui.shown() && !ui.failed() ? status_of(ui) : kError;
}

}  // namespace th::cli
