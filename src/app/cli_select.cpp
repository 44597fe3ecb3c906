// tonghop-cli select --form F [--month M --year YYYY]: the selection without its dialog.
#include <cstdio>

#include "app/cli_shell_verbs.h"
#include "platform/ui/console_ui.h"

namespace th::cli {
namespace {

int run_select(const Args& args) {
  const auto form = args.option("form");
  if (!form) return kUsage;
  session::Context ctx{files::Workspace(args.root)};
  ui::ConsoleUi ui;
  const auto line = select_headless(ctx, ui, *form, args.option("month"), args.option("year"));
  if (!line) return kError;
  std::printf("%s\n", line->c_str());
  return kOk;
}

const CliVerb verb{
    "select", "--form F [--month M --year YYYY]  choose a period and a form; prints the title line",
    run_select};

}  // namespace
}  // namespace th::cli
