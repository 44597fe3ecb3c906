/*
 * Tests a single rule text against table templates, falling back on a plain parse when the
 * templates needed did not open. The constructor picks and opens the templates by target, and
 * fault then chooses the strictest test they allow.
 */
#include "checking/rule_binding.h"

#include <optional>

#include "checking/rule_set.h"
#include "platform/expr/expr.h"
#include "platform/expr/scope.h"
#include "platform/text/xbase_text.h"
#include "tables/forms.h"
#include "tables/open_table.h"

namespace th::checking {

RelationSlots relation_scope(expr::Scope& scope, const dbf::Table& b, const dbf::Table& a2,
                             const session::Context& ctx) {
  RelationSlots slots;
  slots.b = scope.add_table("b", b);
  slots.a2 = scope.add_table("a2", a2);
  define_context_values(scope, ctx);
  slots.dv_sele1 = scope.define("dv_sele1", expr::Value::of_text(""));
  slots.dl_sele1 = scope.define("dl_sele1", expr::Value::of_text(""));
  return slots;
}

// The scope is declared after the tables it is bound to, so it is destroyed before them. Being on
// the heap, both keep their addresses when the binding is moved.
struct TemplateBinding::Impl {
  session::Context ctx;
  bool relation = false;
  std::optional<dbf::Table> form, b, a2;  // the templates that could be read
  expr::Scope scope;                      // of the relation, over b and a2

  explicit Impl(const session::Context& c) : ctx(c) {}
  std::optional<dbf::Table> open(const files::LogicalPath& path) const {
    auto t = tables::open_table(ctx.fs, path, dbf::Mode::ReadOnly);
    // The reason for the failure is dropped; an empty optional is what later selects the
    // parse-only test.
    if (!t) return std::nullopt;
    return std::move(t).value();
  }
};

TemplateBinding::TemplateBinding(const session::Context& ctx, const RuleTarget& target)
    : impl_(std::make_unique<Impl>(ctx)) {
  auto& s = *impl_;
  s.relation = target.relation();
  if (s.relation) {
    s.b = s.open(ctx.paths.template_of(tables::form(session::k::cphan_b)));
    s.a2 = s.open(ctx.paths.template_of(tables::form(session::k::cphan_a2)));
    // One template alone is not enough: the scope stays empty unless both opened.
    if (s.b && s.a2) relation_scope(s.scope, *s.b, *s.a2, ctx);
  } else if (const tables::Form* form = tables::find_form(target.form)) {
    s.form = s.open(ctx.paths.template_of(*form));
  }
}

// Defaulted here, where Impl is complete, as unique_ptr needs for deleting it.
TemplateBinding::TemplateBinding(TemplateBinding&&) noexcept = default;
TemplateBinding& TemplateBinding::operator=(TemplateBinding&&) noexcept = default;
TemplateBinding::~TemplateBinding() = default;

std::optional<ErrorData> TemplateBinding::fault(std::string_view rule) const {
  const auto& s = *impl_;
  if (text::trim(rule).empty()) return std::nullopt;
  if (s.form) {
    // Compiled by the rule set of the checks themselves, so that what passes
    // here passes there.
    session::RuleList list;
    list.arqui_tac[0] = std::string(rule);
    list.soqt = 1;
    // Rule numbers start at 1, so rule 1 is the text put at index 0.
    return RuleSet(list, *s.form, s.ctx).compile_fault(1);
  }
  if (s.b && s.a2) {
    auto compiled = expr::compile_rule(rule, s.scope);
    if (compiled) return std::nullopt;
    return compiled.error_data();
  }
  // Only the syntax is tested here; with no table bound, an unknown field name is not looked up.
  auto parsed = expr::parse(rule);
  if (parsed) return std::nullopt;
  return parsed.error_data();
}

}  // namespace th::checking
