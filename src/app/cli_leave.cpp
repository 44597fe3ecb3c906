// tonghop-cli leave [--full] [--form F]: leaving the form family or the program.
#include <cstdio>

#include "app/cli_verbs.h"
#include "platform/ui/console_ui.h"
#include "session/khoi_tao_bien.h"
#include "shell/leaving.h"

namespace th::cli {
int verb_leave(const Args& args) {
  session::Context ctx{files::Workspace(args.root)};
  ui::ConsoleUi ui;
  // The form's data directory holds the scratch tables the leaving erases.
  if (const auto form = args.option("form")) session::khoi_tao_bien(ctx, session::k::chuyen, *form);
  if (args.flag("full"))
    shell::thoat(ctx, ui);
  else
    shell::leave_form_family(ctx, ui);
  return status_of(ui);
}

}  // namespace th::cli
