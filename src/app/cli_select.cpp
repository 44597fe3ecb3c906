// tonghop-cli select --form F [--month M --year YYYY]: the selection without its dialog.
#include <cstdio>

#include "app/cli_shell_verbs.h"
#include "platform/ui/console_ui.h"

namespace th::cli {
int verb_select(const Args& args) {
  const auto form = args.option("form");
  if (!form) return kUsage;
  session::Context ctx{files::Workspace(args.root)};
  ui::ConsoleUi ui;
  const auto line = select_headless(ctx, ui, *form, args.option("month"), args.option("year"));
  if (!line) return kError;
  std::printf("%s\n", line->c_str());
  return status_of(ui);
}

}  // namespace th::cli
