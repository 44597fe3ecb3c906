#pragma once
// The loaded rules, each parsed and bound once against the data file, then
// evaluated over batches of records. A rule that does not parse or bind is
// reported at the start of every pass and left out of it. A rule that fails
// on a record (a division by zero) counts as not true for that record only
// and stays in use for the others; it is reported once at the end of the
// pass, with the first record it failed on and how many there were.
#include <cstdint>
#include <memory>
#include <optional>
#include <span>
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

/// A record as the rules see it: its number, and its unit and article (or
/// line) codes trimmed and lower-cased for dv_sele1 and dl_sele1.
struct RuleRow {
  std::uint32_t recno = 0;
  std::string_view dv_sele1;
  std::string_view dl_sele1;
};

/// How the combined expression of the rules in use judges a record.
enum class Verdict : std::uint8_t {
  NotTrue,  ///< every rule is false for it
  True,     ///< a rule is true for it
  Unknown,  ///< no rule is true for it, and one could not be evaluated on it
};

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
  /// Some rule of the set reads field index of the data file.
  bool reads(int field) const;

  /// Starts a pass: the ones that do not compile are reported, each in a
  /// stop box, and the count of records each rule failed on starts again.
  void begin_pass(ui::Ui& ui);
  /// The verdict of the combined expression of the good rules on each of
  /// rows, into verdicts (as many). Rules are tried in order and the first
  /// true one decides a record, as the combined expression does; a rule that
  /// fails on a record leaves it to the rules after it.
  void judge(std::span<const RuleRow> rows, std::span<Verdict> verdicts);
  /// judge, and besides what judge_each gives into true_rules and faults:
  /// every rule runs over every row.
  void judge(std::span<const RuleRow> rows, std::span<Verdict> verdicts,
             std::span<std::uint32_t> true_rules, std::span<std::uint32_t> faults);
  /// Ends a pass: every rule that failed on some records is reported in a
  /// stop box naming the first of them and their count.
  void end_pass(ui::Ui& ui);
  /// Single evaluation of rule k (1 to 25) on each of rows, into verdicts (as
  /// many): Unknown where it cannot be evaluated, NotTrue for a blank entry
  /// and for a rule that does not compile (left out, as the pass leaves it).
  void judge_rule(int k, std::span<const RuleRow> rows, std::span<Verdict> verdicts);
  /// Single evaluation of every rule of the set on each of rows, each rule
  /// once over a batch whose figures are read once for all of them: bit i of
  /// true_rules[j] is set when rule numbers()[i] is true for row j, of
  /// faults[j] when it cannot be evaluated there (both as many as rows).
  void judge_each(std::span<const RuleRow> rows, std::span<std::uint32_t> true_rules,
                  std::span<std::uint32_t> faults);
  /// Single evaluation of rule k (1 to 25): its truth for the record, or why
  /// it cannot be evaluated. A blank entry is not true.
  Result<bool> rule_true(int k, std::uint32_t recno, std::string_view dv_sele1,
                         std::string_view dl_sele1);
  /// Why rule k (1 to 25) does not compile against the data file, with the
  /// position of the fault in its entry; nothing when it does or when its
  /// entry is blank.
  std::optional<ErrorData> compile_fault(int k) const;
  /// The stop message that reports rule k with the reason.
  std::string fault_message(int k, std::string_view reason) const;
  /// The stop message of end_pass() for rule k: it failed on count records,
  /// the first of them recno, for the reason.
  std::string failed_records_message(int k, std::uint32_t recno, std::uint32_t count,
                                     std::string_view reason) const;

 private:
  struct Impl;
  std::unique_ptr<Impl> impl_;
};

}  // namespace th::checking
