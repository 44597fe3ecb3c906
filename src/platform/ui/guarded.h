#pragma once
// Where a fault stops: a command that throws is reported in a stop box naming
// what failed, and the program goes back to its menu instead of ending.
#include <exception>
#include <functional>
#include <string>
#include <string_view>

#include "platform/ui/ui.h"

namespace th::ui {

/// What the user reads of an exception's reason.
using Explain = std::function<std::string(const std::exception&)>;

/// Runs command; an exception escaping it is shown as "Lỗi khi thực hiện " +
/// what + ": " + the reason as explain gives it (its text when none), in a
/// stop box titled "Thông báo". ScriptError passes through, so that a
/// scripted test still fails.
void run_guarded(Ui& ui, std::string_view what, const std::function<void()>& command,
                 const Explain& explain = {});

}  // namespace th::ui
