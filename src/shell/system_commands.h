#pragma once
// The Help and calculator commands of the system menu.
#include <filesystem>
#include <optional>

#include "platform/ui/ui.h"
#include "session/context.h"

namespace th::shell {

/// "3. Hướng dẫn (Help)": sobieu "*", then the help file in the help window.
void huongdan(session::Context& ctx, ui::Ui& ui);

/// "4. Máy tính số": starts the system's calculator without waiting for it.
void maytinh(session::Context& ctx, ui::Ui& ui);

/// The calculator of this host: calc.exe under C:\Windows, elsewhere the first
/// of gnome-calculator, kcalc, galculator, xcalc on PATH; nothing when none.
std::optional<std::filesystem::path> find_calculator();

}  // namespace th::shell
