#pragma once
// The period and form selection bdieuluat: the start-up block, the dialog
// "batdau" until a form number is chosen, the derived tables of the chosen
// form family and its menu.
#include <string>

#include "platform/ui/ui.h"
#include "session/context.h"

namespace th::shell {

/// The selection; returns to the wait for menu events of the menu it showed
/// (or after ui.quit() when the program ended). A fault in it is passed on to
/// the dispatch's stop box with the system menu shown again.
void bdieuluat(session::Context& ctx, ui::Ui& ui);

/// What follows the dialog once a form number is chosen: the window title,
/// the derived tables, the office values, the title line and the menu of the
/// form family (the system menu for "*"). False when the program ended.
/// title_line, when given, receives the title line ("" for "*").
bool enter_form_family(session::Context& ctx, ui::Ui& ui, std::string* title_line = nullptr);

}  // namespace th::shell
