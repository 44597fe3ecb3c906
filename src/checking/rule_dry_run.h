#pragma once
// The dry run of the rule workbench: a rule table as it stands, tried on the
// current data file of its form (for the relation table, on the pairs of the
// 01A and 01B files) exactly as a check would run it, without writing
// anything. It tells for each rule how many records it flags, or why it
// cannot run, and which records it flags first.
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "checking/rule_target.h"
#include "platform/dbf/table.h"
#include "session/context.h"

namespace th::checking {

/// The flagged records listed for each rule.
inline constexpr std::size_t kFirstFlagged = 10;

/// A record a rule flags, as the workbench lists it (texts UTF-8).
struct FlaggedRecord {
  std::uint32_t recno = 0;  ///< in the data file (relation: in the 01A copy)
  std::string unit, code;   ///< dv and dl (01C: sttdong), trimmed
  std::string values;       ///< the fields the rule names, "c2=5 c1=3" (relation: "c1=3 a2.c1=5")
};

/// One record of the rule table, tried.
struct RuleTrial {
  /// Why the rule cannot run in a check, with where (it does not parse or
  /// bind, it fails on a record, it comes after the 25th); empty when it ran.
  std::string fault;
  /// The records it flags; nothing with a fault or when nothing was tried.
  std::optional<std::uint32_t> flagged;
  /// The first of them (at most kFirstFlagged) in unit-article order.
  std::vector<FlaggedRecord> first;
};

/// What the dry run found.
struct DryRun {
  /// Why no record was tried (no data file), as a check would say it; empty
  /// when they were. The rules' faults are then those of the templates.
  std::string error;
  bool data_missing = false;         ///< the error is a data file that is not there
  std::string source;                ///< what was tried: the data file, or both files
  std::uint32_t records = 0;         ///< records tried (relation: pairs)
  std::uint32_t flagged_by_any = 0;  ///< records that at least one rule flags
  std::vector<RuleTrial> rules;      ///< one per record of the rule table, in stored order
};

/// Tries the rules of rule_table on the current data file of target's form
/// (the working files of the district level, as the check commands name
/// them), in the context a check gives them. Only reads.
DryRun dry_run(const session::Context& ctx, const RuleTarget& target, const dbf::Table& rule_table);

}  // namespace th::checking
