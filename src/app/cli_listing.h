#pragma once
// What the listing verbs of tonghop-cli share: an error listing printed as
// the viewer would show it.
#include <string_view>

#include "checking/error_listing.h"
#include "platform/ui/ui.h"
#include "session/context.h"

namespace th::cli {

/// Prints fTBaoLoi.dbf of the form data directory as cot1,cot2,cot3 in the
/// viewer's order, then erases it; a listing of only its head and closing
/// lines gives nothing_found instead when two_lines_found_nothing.
void print_listing(session::Context& ctx, ui::Ui& ui, bool two_lines_found_nothing,
                   std::string_view nothing_found = checking::listing::no_error);

}  // namespace th::cli
