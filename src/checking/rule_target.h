#pragma once
// Which rule table the maintenance edits and what its rules are written
// about: the records of one form's data file, or, for the relation table,
// the pairs of records of the 01A and 01B files that the relation check
// compares (01B fields bare, 01A fields as a2.).
#include <optional>
#include <string>
#include <string_view>

#include "session/context.h"

namespace th::checking {

/// A rule table and the records its rules examine.
struct RuleTarget {
  files::LogicalPath table;  ///< the rule table, tepquitac
  std::string form;          ///< the form whose records the rules examine; empty for the relation
  /// True for the relation table QT1A_1B.dbf.
  bool relation() const { return form.empty(); }
};

/// The rule table of a form number (trimmed, compared exactly): QT1A.dbf,
/// QT1B.dbf, QT_cot_1C.dbf, QT07.dbf, QT09.dbf; nothing for another number.
std::optional<RuleTarget> form_rule_target(const session::Context& ctx, std::string_view form);

/// QT1A_1B.dbf, the rules of the relation between forms 01A and 01B.
RuleTarget relation_rule_target(const session::Context& ctx);

}  // namespace th::checking
