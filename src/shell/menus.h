#pragma once
// The four menu bars as data: the system menu "main" and the form-family
// menus "main01ab", "main01c" and "main07_09". Each item names the command
// id that the dispatch (commands.h) runs.
#include <string_view>

#include "platform/ui/ui.h"
#include "session/context.h"

namespace th::shell {

/// The bar of that name, every entry enabled; an empty bar for another name.
ui::MenuBar menu_bar(std::string_view name);

/// The menu bar of a form number: "main" for "*", "main01ab" for 01A and
/// 01B, "main01c" for 01C, "main07_09" for any other.
std::string_view menu_of_form(std::string_view form);

/// Shows the bar of that name with the items whose command has not landed
/// disabled; a chosen item runs through dispatch().
void show_menu(session::Context& ctx, ui::Ui& ui, std::string_view name);

}  // namespace th::shell
