// tonghop-cli normalise --form F: the code normalisation of the data file of
// the stored period and the office, as the form's commands run it
// (hople_madvmadl; form 01C hople_madv_a1).
#include <cstdio>
#include <string>

#include "app/cli_forms.h"
#include "app/cli_verbs.h"
#include "entry/normalise.h"
#include "platform/ui/console_ui.h"
#include "session/khoi_tao_bien.h"

namespace th::cli {
int verb_normalise(const Args& args) {
  const auto form = args.option("form");
  if (!form || !is_form_number(*form)) return kUsage;
  session::Context ctx{files::Workspace(args.root)};
  ctx.sobieu = *form;
  ui::ConsoleUi ui;
  session::khoi_tao_bien(ctx, session::k::chuyen, *form);
  // What every command of the form runs: a missing file is named for the
  // forms keyed by article and passed over in silence for 01C.
  entry::normalise_data_file(ctx, ui, ctx.tepdulieu);
  return status_of(ui);
}

}  // namespace th::cli
