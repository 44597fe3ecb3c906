#pragma once
// A rule is compiled the moment it is written, against what a check would
// bind it to: the fields of the form's template (for the relation table the
// 01B template's fields bare and the 01A template's as a2.), the values
// dv_sele1 and dl_sele1 of the record checks and those of the working
// context. So a rule naming a field the form lacks is found while it is
// written, not at the next check.
#include <memory>
#include <optional>
#include <string>
#include <string_view>

#include "checking/rule_target.h"
#include "platform/dbf/table.h"
#include "platform/result.h"
#include "session/context.h"

namespace th::expr {
class Scope;
}

namespace th::checking {

/// The slots of what a relation rule can name.
struct RelationSlots {
  int b = -1, a2 = -1;               ///< the tables
  int dv_sele1 = -1, dl_sele1 = -1;  ///< the 01A record's codes, trimmed and lower-cased
};

/// Declares in scope what a relation rule can name, as the relation check
/// binds it: b, the 01B record, as the selected table; a2, the 01A record;
/// dv_sele1 and dl_sele1; the working-context values.
RelationSlots relation_scope(expr::Scope& scope, const dbf::Table& b, const dbf::Table& a2,
                             const session::Context& ctx);

/// Single rule texts compiled against the templates of a rule table's target.
class TemplateBinding {
 public:
  /// Opens the template(s) read-only; a template that is missing or damaged
  /// leaves the texts parsed only.
  TemplateBinding(const session::Context& ctx, const RuleTarget& target);
  TemplateBinding(TemplateBinding&&) noexcept;
  TemplateBinding& operator=(TemplateBinding&&) noexcept;
  ~TemplateBinding();

  /// Why the rule (TCVN3 bytes) would not compile in a check, with the
  /// position of the fault in its text and as data; nothing when it would
  /// and for a blank text.
  std::optional<ErrorData> fault(std::string_view rule) const;

 private:
  struct Impl;
  std::unique_ptr<Impl> impl_;
};

}  // namespace th::checking
