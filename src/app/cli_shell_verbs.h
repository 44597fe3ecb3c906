#pragma once
// What the shell verbs of tonghop-cli share: the selection without its
// dialog and the printing of the working-file names.
#include <optional>
#include <string>

#include "app/cli_verbs.h"
#include "platform/ui/ui.h"
#include "session/context.h"
#include "shell/headless_selection.h"

namespace th::cli {

using shell::select_headless;

/// Prints the values of khoi_tao_bien, one name=value a line.
void print_paths(const session::Context& ctx);

}  // namespace th::cli
