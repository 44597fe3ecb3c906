// tonghop-cli init-demo [--force]: lays out the demo workspace at the root;
// tonghop-cli install-files [--demo]: brings the delivered files into the tree.
#include <cstdio>

#include "app/cli_verbs.h"
#include "demo/delivered_files.h"
#include "demo/demo_workspace.h"
#include "platform/files/host_text.h"

namespace th::cli {

namespace {

// The build decides the source: with TH_WORKSPACE_DIR defined that directory is passed on,
// otherwise nullopt leaves the choice to workspace_sources. Both verbs below take their files from
// here.
std::filesystem::path delivered_sources() {
#ifdef TH_WORKSPACE_DIR
  return demo::workspace_sources(std::filesystem::path(TH_WORKSPACE_DIR));
#else
  return demo::workspace_sources(std::nullopt);
#endif
}

void print_password(const std::string& password) {
  std::printf("System password (stored only as a hash): %s\n", password.c_str());
}

}  // namespace

int verb_init_demo(const Args& args) {
#ifdef TH_HELP_PICTURES_DIR
  const std::filesystem::path pictures = TH_HELP_PICTURES_DIR;
#else
  // A build without the pictures directory passes an empty path to init_demo.
  const std::filesystem::path pictures;
#endif
  auto layout = demo::init_demo(args.root, delivered_sources(), args.flag("force"), pictures);
  if (!layout) {
    std::fprintf(stderr, "%s\n", layout.error().c_str());
    return kError;
  }
  // An empty path means no earlier data files were put aside, so the line is left out.
  if (!layout->saved_data.empty())
    std::printf("The data files that were there are kept in %s\n",
                files::path_text(layout->saved_data).c_str());
  std::printf("Demo workspace laid out in %s\n", files::path_text(args.root).c_str());
  print_password(layout->password);
  return kOk;
}

int verb_install_files(const Args& args) {
  auto installed = demo::install_files(args.root, delivered_sources(), args.flag("demo"));
  if (!installed) {
    std::fprintf(stderr, "%s\n", installed.error().c_str());
    return kError;
  }
  // Both formats take exactly one %s, so the same argument serves whichever is chosen.
  std::printf(installed->fresh ? "Delivered files laid out in %s\n"
                               : "Delivered files brought up to date in %s\n",
              files::path_text(args.root).c_str());
  // The password is optional here, unlike in init-demo, and is printed only when install_files
  // hands one back.
  if (installed->password) print_password(*installed->password);
  return kOk;
}

}  // namespace th::cli
