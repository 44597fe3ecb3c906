/*
 * Looks up a form's rule table, the shown part of a rule and the fields the checks use.
 */
#include "checking/check_form.h"

#include "platform/text/xbase_text.h"
#include "tables/forms.h"

namespace th::checking {

std::optional<files::LogicalPath> rule_table_of(const session::Context& ctx) {
  const tables::Form* form = tables::find_form(ctx.sobieu);
  if (!form || form->by_line()) return std::nullopt;
  return ctx.paths.rules_of(*form);
}

std::string_view shown_rule_text(std::string_view entry, int hidden_prefix) {
  const auto text = text::trim(entry);
  const auto hidden = static_cast<std::size_t>(hidden_prefix);
  // With a prefix of 3, "AB C1" gives "C1", and a text of exactly 3 characters gives nothing.
  return text.size() > hidden ? text.substr(hidden) : std::string_view{};
}

DataFields DataFields::of(const dbf::Table& data, std::string_view code_field) {
  return DataFields{data.field("dv"), data.field(code_field), data.field("loi")};
}

}  // namespace th::checking
