#include "checking/rule_set.h"

#include <optional>

#include "platform/expr/expr.h"
#include "platform/expr/scope.h"
#include "platform/text/tcvn3.h"
#include "platform/text/xbase_text.h"

namespace th::checking {

void define_context_values(expr::Scope& scope, const session::Context& ctx) {
  const std::pair<const char*, const std::string*> values[] = {
      {"cap", &ctx.cap}, {"sobieu", &ctx.sobieu}, {"thang", &ctx.thang},
      {"nam", &ctx.nam}, {"bieu", &ctx.bieu},     {"madv", &ctx.madv},
  };
  for (const auto& [name, value] : values) {
    auto bytes = text::utf8_to_tcvn3(*value);
    scope.define(name, expr::Value::of_text(bytes ? *bytes : std::string()));
  }
}

std::string rule_fault_message(int k, std::string_view shown, std::string_view reason) {
  return "Công thức số " + std::to_string(k) + " có lỗi, không dùng trong lần kiểm tra này:\n" +
         std::string(shown) + "\n" + std::string(reason);
}

struct RuleSet::Impl {
  struct Rule {
    int k = 0;                       // position in the list, from 1
    std::string shown;               // trimmed text, decoded for messages
    std::optional<expr::Expr> expr;  // nothing when the text does not compile
    std::string fault;               // why it does not compile
    bool in_use = false;             // in the current pass
  };
  expr::Scope scope;
  int kt = -1, dv_sele1 = -1, dl_sele1 = -1;
  std::vector<Rule> rules;   // the non-blank entries, in order
  std::vector<int> numbers;  // their k

  Rule* find(int k) {
    for (auto& r : rules)
      if (r.k == k) return &r;
    return nullptr;
  }
  void stand_on(std::uint32_t recno, std::string_view dv, std::string_view dl) {
    scope.go(kt, recno);
    scope.set_text(dv_sele1, dv);
    scope.set_text(dl_sele1, dl);
  }
};

RuleSet::RuleSet() : impl_(std::make_unique<Impl>()) {}

RuleSet::RuleSet(const session::RuleList& list, const dbf::Table& data, const session::Context& ctx)
    : impl_(std::make_unique<Impl>()) {
  auto& s = *impl_;
  s.kt = s.scope.add_table("KT", data);
  define_context_values(s.scope, ctx);
  s.dv_sele1 = s.scope.define("dv_sele1", expr::Value::of_text(""));
  s.dl_sele1 = s.scope.define("dl_sele1", expr::Value::of_text(""));
  for (std::size_t i = 0; i < list.arqui_tac.size(); ++i) {
    const auto& entry = list.arqui_tac[i];
    if (text::trim(entry).empty()) continue;
    Impl::Rule rule;
    rule.k = static_cast<int>(i) + 1;
    rule.shown = text::tcvn3_to_utf8(text::trim(entry));
    auto compiled = expr::compile_rule(entry, s.scope);
    if (compiled)
      rule.expr.emplace(std::move(compiled).value());
    else
      rule.fault = compiled.error();
    s.numbers.push_back(rule.k);
    s.rules.push_back(std::move(rule));
  }
}

RuleSet::RuleSet(RuleSet&&) noexcept = default;
RuleSet& RuleSet::operator=(RuleSet&&) noexcept = default;
RuleSet::~RuleSet() = default;

const std::vector<int>& RuleSet::numbers() const {
  return impl_->numbers;
}

bool RuleSet::compiles(int k) const {
  const auto* r = impl_->find(k);
  return r && r->expr;
}

void RuleSet::begin_pass(ui::Ui& ui) {
  for (auto& r : impl_->rules) {
    r.in_use = r.expr.has_value();
    if (!r.in_use) ui.stop_box(fault_message(r.k, r.fault));
  }
}

bool RuleSet::any_true(std::uint32_t recno, std::string_view dv_sele1, std::string_view dl_sele1,
                       ui::Ui& ui) {
  auto& s = *impl_;
  if (s.rules.empty()) return false;
  s.stand_on(recno, dv_sele1, dl_sele1);
  for (auto& r : s.rules) {
    if (!r.in_use) continue;
    auto result = r.expr->test();
    if (result) {
      if (*result) return true;
      continue;
    }
    r.in_use = false;
    ui.stop_box(fault_message(r.k, "bản ghi " + std::to_string(recno) + ": " + result.error()));
  }
  return false;
}

Result<bool> RuleSet::rule_true(int k, std::uint32_t recno, std::string_view dv_sele1,
                                std::string_view dl_sele1) {
  auto* r = impl_->find(k);
  if (!r) return false;
  if (!r->expr) return Result<bool>::failure(r->fault);
  impl_->stand_on(recno, dv_sele1, dl_sele1);
  return r->expr->test();
}

std::optional<std::string> RuleSet::compile_fault(int k) const {
  const auto* r = impl_->find(k);
  if (!r || r->expr) return std::nullopt;
  return r->fault;
}

std::string RuleSet::fault_message(int k, std::string_view reason) const {
  const auto* r = impl_->find(k);
  return rule_fault_message(k, r ? r->shown : std::string(), reason);
}

}  // namespace th::checking
