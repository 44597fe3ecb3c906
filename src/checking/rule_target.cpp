/*
 * Builds a RuleTarget for a form number or for the 01A-01B relation; only the relation leaves form
 * empty, which relation() tests.
 */
#include "checking/rule_target.h"

#include "tables/forms.h"

namespace th::checking {

std::optional<RuleTarget> form_rule_target(const session::Context& ctx, std::string_view form) {
  const tables::Form* f = tables::find_form(form);
  if (!f) return std::nullopt;
  return RuleTarget{ctx.paths.psysdata / f->rule_table, std::string(f->code)};
}

RuleTarget relation_rule_target(const session::Context& ctx) {
  return RuleTarget{ctx.paths.tepquitaca2_b, {}};
}

}  // namespace th::checking
