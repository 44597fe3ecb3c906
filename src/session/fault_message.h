#pragma once
// What the user reads of a fault that ended a command. The system's own
// messages name logical paths in its language and are shown as they are; a
// text that names a host path of the workspace holds the words of the table
// engine or of the operating system, which go to the fault log while the
// user reads which file, by its logical path, could not be used, and what
// happened to it when the kind of the fault tells (a full disk, a folder
// that may not be written, a damaged table).
#include <exception>
#include <string>
#include <string_view>

#include "platform/result.h"
#include "session/context.h"

namespace th::session {

/// The text to show for what, a fault's text; an engine's text is written
/// whole to the fault log.
std::string fault_message(const Context& ctx, std::string_view what);

/// fault_message of the exception's text, told by its kind when it is a
/// table fault of a known kind.
std::string fault_message(const Context& ctx, const std::exception& e);

/// The message of a failure to read or write file (its logical path), said
/// by the failure's kind; the failure's own text goes to the fault log. A
/// failure of no particular kind is told as fault_message of its text.
std::string fault_message(const Context& ctx, const ErrorData& error,
                          const files::LogicalPath& file);

}  // namespace th::session
