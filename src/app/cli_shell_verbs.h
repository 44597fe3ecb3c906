#pragma once
// What the shell verbs of tonghop-cli share: the selection without its
// dialog and the printing of the working-file names.
#include <optional>
#include <string>

#include "app/cli_verbs.h"
#include "platform/ui/ui.h"
#include "session/context.h"

namespace th::cli {

/// The selection of form with an optional period, as the dialog would make
/// it: the stored period wins; the given one is stored when none is. Gives
/// the title line, or nothing after an error message (already shown).
std::optional<std::string> select_headless(session::Context& ctx, ui::Ui& ui,
                                           const std::string& form,
                                           const std::optional<std::string>& month,
                                           const std::optional<std::string>& year);

/// Prints the values of khoi_tao_bien, one name=value a line.
void print_paths(const session::Context& ctx);

}  // namespace th::cli
