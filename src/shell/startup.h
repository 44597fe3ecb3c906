#pragma once
// The start-up of the program and the selection's copy of its block: the
// working context from nothing, the directory tree, the required tables, the
// help file, the stored period and the office names.
#include <filesystem>
#include <string_view>

#include "platform/ui/ui.h"
#include "session/context.h"

namespace th::shell {

/// Which copy of the start-up block runs.
enum class StartupBlock { Program, Selection };

/// Runs the block; false when the program ended (a required table missing,
/// the office code of User.dbf refused,
/// or the working copy of the period table missing and the full exit run).
bool run_startup_block(session::Context& ctx, ui::Ui& ui, StartupBlock block);

/// The start-up program: the block, then the system menu. Returns to the wait
/// for menu events (or after ui.quit() when the program ended).
void start_program(session::Context& ctx, ui::Ui& ui);

/// A picture named relative to a directory of the search path
/// ("nen_xanh.bmp", "bmp\nen_trang.bmp"); empty when none holds it.
std::filesystem::path find_on_search_path(const session::Context& ctx, std::string_view relative);

/// Default title, the background bmp\nen_trang.bmp, no title line, no menu bar.
void restore_main_window(const session::Context& ctx, ui::Ui& ui);

}  // namespace th::shell
