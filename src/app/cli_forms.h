#pragma once
// The form numbers a form verb of tonghop-cli accepts with --form.
#include <string_view>

#include "tables/forms.h"

namespace th::cli {

/// Usage text of the --form option.
inline constexpr const char* kFormUsage = "--form 01A|01B|01C|07|09";
/// Usage of the check verb.
inline constexpr const char* kCheckUsage =
    "--form 01A|01B|01C|07|09 [--summary]  check the data file: every record as "
    "recno,dv,dl,loi in key order, or with --summary the counts records,errors (codes 1 "
    "and 4),skipped (2 and 5),duplicates, skip_reasons (errors left with a reason) and "
    "stale_skip_reasons (those whose reason was given for other figures)";
/// Usage of the listing verb.
inline constexpr const char* kListingUsage = "--form 01A|01B|01C|07|09 [--restricted|--duplicates]";
/// Usage of the relation verb.
inline constexpr const char* kRelationUsage =
    "--form 01A|01B  the relation check 01A - 01B as cot1,cot2,cot3";

/// The form of a form number given exactly as the table of forms has it; nullptr otherwise.
inline const tables::Form* form_of_number(std::string_view f) {
  const tables::Form* form = tables::find_form(f);
  return form && form->code == f ? form : nullptr;
}

/// One of the five forms.
inline bool is_form_number(std::string_view f) {
  return form_of_number(f) != nullptr;
}

/// One of the two forms of the relation 01A - 01B, which the inter-agency reports read.
inline bool is_relation_form(std::string_view f) {
  const tables::Form* form = form_of_number(f);
  return form && form->in_relation;
}

}  // namespace th::cli
