// tonghop-cli relation --form 01A|01B: the relation check 01A - 01B of the
// current period's pair of data files, its listing printed as cot1,cot2,cot3
// in the viewer's order; a listing that found nothing gives the viewer's
// message on standard error.
#include <cstdio>

#include "app/cli_forms.h"
#include "app/cli_listing.h"
#include "app/cli_shell_verbs.h"
#include "app/cli_verbs.h"
#include "checking/relation_check.h"
#include "platform/ui/console_ui.h"
#include "session/khoi_tao_bien.h"

namespace th::cli {

int verb_relation(const Args& args) {
  const auto form = args.option("form");
  if (!form || !is_relation_form(*form)) return kUsage;
  session::Context ctx{files::Workspace(args.root)};
  ui::ConsoleUi ui;
  if (!select_headless(ctx, ui, *form, std::nullopt, std::nullopt)) return kError;
  session::khoi_tao_bien(ctx, session::k::chuyen, *form);
  if (!checking::prepare_relation(ctx, ui, session::k::chuyen)) return kError;
  checking::prgqhe_01a_01b(ctx, ui);
  print_listing(ctx, ui, true);
  return status_of(ui);
}

}  // namespace th::cli
