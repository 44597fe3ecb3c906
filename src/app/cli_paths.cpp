// tonghop-cli paths --form F [--level TEXT]: the working-file names of a form.
#include <cstdio>

#include "app/cli_shell_verbs.h"
#include "session/khoi_tao_bien.h"

namespace th::cli {
int verb_paths(const Args& args) {
  const auto form = args.option("form");
  if (!form) return kUsage;
  session::Context ctx{files::Workspace(args.root)};
  session::khoi_tao_bien(ctx, args.option("level").value_or(session::k::chuyen), *form);
  print_paths(ctx);
  return kOk;
}

}  // namespace th::cli
