#pragma once
// The loaded rules, each parsed and bound once against the data file, then
// evaluated record by record. A rule that cannot be used (it does not parse or
// bind, or it fails on a record) is reported once per pass and counts as not
// true for the rest of that pass, which goes on with the others.
#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "platform/dbf/table.h"
#include "platform/result.h"
#include "platform/ui/ui.h"
#include "session/context.h"

namespace th::expr {
class Scope;
}

namespace th::checking {

/// Declares in scope the working-context values a rule may name (cap,
/// sobieu, thang, nam, bieu, madv), as TCVN3 bytes like the fields.
void define_context_values(expr::Scope& scope, const session::Context& ctx);

/// The stop message that reports rule k (shown: its trimmed text) and why it
/// is not used in this check.
std::string rule_fault_message(int k, std::string_view shown, std::string_view reason);

/// The compiled rules of one rule list over one data file.
class RuleSet {
 public:
  /// Compiles every non-blank entry of rules with data as the selected table
  /// (alias KT) and the named values dv_sele1, dl_sele1 and those of ctx.
  RuleSet(const session::RuleList& rules, const dbf::Table& data, const session::Context& ctx);
  /// No rule at all.
  RuleSet();
  RuleSet(RuleSet&&) noexcept;
  RuleSet& operator=(RuleSet&&) noexcept;
  ~RuleSet();

  /// The numbers k (1 to 25) of the rules of the set: every non-blank entry
  /// of the list, in order. The record check, the row check, the rule labels
  /// and the listing all evaluate these rules and no others.
  const std::vector<int>& numbers() const;
  /// Rule k is in the set and compiled; a rule that does not compile is
  /// reported by the pass, once for the run of the driver that made the set.
  bool compiles(int k) const;

  /// Starts a pass: the rules that failed in an earlier pass are used again,
  /// and the ones that do not compile are reported, each in a stop box.
  void begin_pass(ui::Ui& ui);
  /// True when a rule in use is true for the record, with dv_sele1 and
  /// dl_sele1 given (trimmed, lower-cased). Rules are tried in order and the
  /// first true one ends the search, which is the truth of the combined
  /// expression of the good rules. A rule that fails is reported and left out.
  bool any_true(std::uint32_t recno, std::string_view dv_sele1, std::string_view dl_sele1,
                ui::Ui& ui);
  /// Single evaluation of rule k (1 to 25): its truth for the record, or why
  /// it cannot be evaluated. A blank entry is not true.
  Result<bool> rule_true(int k, std::uint32_t recno, std::string_view dv_sele1,
                         std::string_view dl_sele1);
  /// Why rule k (1 to 25) does not compile against the data file; nothing
  /// when it does or when its entry is blank.
  std::optional<std::string> compile_fault(int k) const;
  /// The stop message that reports rule k with the reason.
  std::string fault_message(int k, std::string_view reason) const;

 private:
  struct Impl;
  std::unique_ptr<Impl> impl_;
};

}  // namespace th::checking
