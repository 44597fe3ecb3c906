#pragma once
// The dispatch of the menu bars: a table from command id to the function
// that runs it. A command runs to its end and returns to the wait for menu
// events; a fault inside it ends it with a stop box, never the program.
#include <functional>
#include <map>
#include <string>
#include <string_view>

#include "platform/ui/ui.h"
#include "session/context.h"

namespace th::shell {

/// A menu command.
using Command = std::function<void(session::Context&, ui::Ui&)>;

/// Every command that has landed, by id.
const std::map<std::string, Command, std::less<>>& commands();

/// True when the command id has a function; menu items without one are disabled.
bool has_command(std::string_view id);

/// False for the commands that write no table (help, calculator), which run
/// without the workspace lock.
bool writes_tables(std::string_view id);

/// Runs the command of that id, holding the workspace lock unless it writes
/// no table (another program holding it: its message, and nothing runs); a fault ends it in a stop
/// box naming what (the menu item's text), or the id when what is empty.
void dispatch(session::Context& ctx, ui::Ui& ui, std::string_view id, std::string_view what = {});

}  // namespace th::shell
