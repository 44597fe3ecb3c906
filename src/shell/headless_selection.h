#pragma once
// The period and form selection without its dialog, for the commands that
// run without a window and for the window program's self-test.
#include <optional>
#include <string>
#include <string_view>

#include "platform/ui/ui.h"
#include "session/context.h"

namespace th::shell {

/// The year of a text (its leading digits after blanks, as the period
/// table's texts are read) when the selection offers it; nothing otherwise.
std::optional<int> selection_year(std::string_view text);

/// The selection of form with an optional period, as the dialog would make
/// it: the stored period wins; the given one is stored when none is. Gives
/// the title line, or nothing after an error message (already shown).
std::optional<std::string> select_headless(session::Context& ctx, ui::Ui& ui,
                                           const std::string& form,
                                           const std::optional<std::string>& month,
                                           const std::optional<std::string>& year);

}  // namespace th::shell
