// tonghop-cli demo: the demo's main job without a window.
#include <cstdio>

#include "app/cli_shell_verbs.h"
#include "platform/ui/console_ui.h"
#include "shell/khoi_tao_bien.h"

namespace th::cli {
namespace {

int run_demo(const Args& args) {
  shell::Context ctx{files::Workspace(args.root)};
  ui::ConsoleUi ui;
  const auto line = select_headless(ctx, ui, "01A", "6", "2009");
  if (!line) return kError;
  std::printf("%s\n", line->c_str());
  shell::khoi_tao_bien(ctx, shell::k::chuyen, "01A");
  print_paths(ctx);
  return kOk;
}

const CliVerb verb{"demo", "the demo's main job: period 6/2009, form 01A, title line and names",
                   run_demo};

}  // namespace
}  // namespace th::cli
