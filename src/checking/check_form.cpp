/*
 * Turns the form found under the context's sobieu into the settings of its record checks, and
 * gives no value when there is no such form.
 */
#include "checking/check_form.h"

#include "platform/text/xbase_text.h"
#include "tables/forms.h"

namespace th::checking {

std::optional<files::LogicalPath> rule_table_of(const session::Context& ctx) {
  const tables::Form* form = tables::find_form(ctx.sobieu);
  // A form keyed by line gets none here, although check_form() does give its rule table.
  if (!form || !form->keyed_by_article()) return std::nullopt;
  return ctx.paths.psysdata / form->rule_table;
}

std::optional<CheckForm> check_form(const session::Context& ctx) {
  const tables::Form* form = tables::find_form(ctx.sobieu);
  if (!form) return std::nullopt;
  // This flag alone chooses the code list, its field and three of the switches. The CheckForm
  // below is filled by position, so the values must keep the order of its members.
  const bool by_article = form->keyed_by_article();
  // Form 01C's lines are checked against the line table, have no district
  // competence, and keep a code of 1 that a later pass no longer confirms.
  return CheckForm{std::string(form->code),
                   std::string(form->key_field),
                   ctx.paths.psysdata / form->rule_table,
                   by_article ? ctx.paths.tepdieuluat : ctx.paths.tepdong_1c,
                   by_article ? "DL" : "sttdong",
                   by_article,
                   by_article,
                   !by_article,
                   form->rule_labels,
                   form->rule_hidden_prefix,
                   form->listing_text_width};
}

std::string_view shown_rule_text(std::string_view entry, int hidden_prefix) {
  const auto text = text::trim(entry);
  const auto hidden = static_cast<std::size_t>(hidden_prefix);
  // With a prefix of 3, a trimmed text of 10 characters gives its last 7, and one of 3 gives
  // nothing.
  return text.size() > hidden ? text.substr(hidden) : std::string_view{};
}

DataFields DataFields::of(const dbf::Table& data, std::string_view code_field) {
  return DataFields{data.field("dv"), data.field(code_field), data.field("loi")};
}

}  // namespace th::checking
