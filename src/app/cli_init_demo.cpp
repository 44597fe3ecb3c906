// tonghop-cli init-demo [--force]: lays out the demo workspace at the root.
#include <cstdio>

#include "app/cli_verbs.h"
#include "demo/demo_workspace.h"

namespace th::cli {
int verb_init_demo(const Args& args) {
  const auto sources = demo::workspace_sources(TH_WORKSPACE_DIR);
  auto password = demo::init_demo(args.root, sources, args.flag("force"), TH_HELP_PICTURES_DIR);
  if (!password) {
    std::fprintf(stderr, "%s\n", password.error().c_str());
    return kError;
  }
  std::printf("Demo workspace laid out in %s\n", args.root.string().c_str());
  std::printf("System password (stored only as a hash): %s\n", password->c_str());
  return kOk;
}

}  // namespace th::cli
