#pragma once
// The form numbers a form verb of tonghop-cli accepts with --form.
#include <string_view>

#include "session/context.h"
#include "tables/forms.h"

namespace th::cli {

/// Usage text of the --form option.
inline constexpr const char* kFormUsage = "--form 01A|01B|01C|07|09";
/// Usage of the listing verb.
inline constexpr const char* kListingUsage = "--form 01A|01B|07|09 [--restricted|--duplicates]";

/// One of the five forms.
inline bool is_form_number(std::string_view f) {
  return tables::find_form(f) && tables::find_form(f)->code == f;
}

/// The exit status of a check that ended before its dialog: kOk when the
/// data file was empty (a notice), kError when it ended at an error.
int status_of_ended_check(const session::Context& ctx);

}  // namespace th::cli
