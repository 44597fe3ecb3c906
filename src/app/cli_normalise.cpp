// tonghop-cli normalise --form F: the code normalisation of the data file of
// the stored period and the office (hople_madvmadl; form 01C hople_madv_a1).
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
  if (!form || !is_form_number(*form)) {
    std::fprintf(stderr, "Usage: tonghop-cli normalise %s\n", kFormUsage);
    return kUsage;
  }
  session::Context ctx{files::Workspace(args.root)};
  ctx.sobieu = *form;
  ui::ConsoleUi ui;
  session::khoi_tao_bien(ctx, session::k::chuyen, *form);
  // hople_madv_a1 passes a missing file over in silence, and so does the verb.
  if (form_of_number(*form)->by_line()) {
    entry::hople_madv_a1(ctx, ctx.tepdulieu);
    return kOk;
  }
  if (!ctx.fs.exists(ctx.tepdulieu)) {
    ui.stop_box("Không có tệp " + ctx.tepdulieu.str() + "!");
    return kError;
  }
  entry::hople_madvmadl(ctx, ui, ctx.tepdulieu);
  return kOk;
}

}  // namespace th::cli
