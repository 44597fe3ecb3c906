#pragma once
// What the user reads of a fault that ended a command. The system's own
// messages name logical paths in its language and are shown as they are; a
// text that names a host path of the workspace holds the words of the table
// engine or of the operating system, which go to the fault log while the
// user reads which file, by its logical path, could not be used.
#include <exception>
#include <string>
#include <string_view>

#include "session/context.h"

namespace th::session {

/// The text to show for what, a fault's text; an engine's text is written
/// whole to the fault log.
std::string fault_message(const Context& ctx, std::string_view what);

/// fault_message of the exception's text.
std::string fault_message(const Context& ctx, const std::exception& e);

}  // namespace th::session
