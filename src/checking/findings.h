#pragma once
// What a walk over a data file found against each record, in one number a
// record, from which the full error listing writes its lines. The check's
// own walk keeps its findings, so that a listing that follows while nothing
// has changed need not judge the records again.
#include <cstdint>
#include <utility>
#include <vector>

#include "checking/reference_codes.h"
#include "checking/rule_loading.h"
#include "checking/rule_set.h"

namespace th::checking {

/// Bit i: rule numbers()[i] is true for the record; the bits below lie above those.
using Findings = std::uint32_t;
/// To be judged again: the check passed it by, or changed the code a rule reads.
constexpr Findings kUnsettled = 1u << 27;
constexpr Findings kRuleFault = 1u << 28;          ///< a rule could not be evaluated on it
constexpr Findings kUnitMissing = 1u << 29;        ///< its unit is not in the unit list
constexpr Findings kCodeMissing = 1u << 30;        ///< its article is not in the article list
constexpr Findings kOutsideCompetence = 1u << 31;  ///< its article is outside district competence
static_assert(kMaxRules <= 27, "the rules' bits lie below the others");

/// What the reference lists find against a row.
Findings reference_findings(const References& refs, const RuleRow& row);

/// The findings of the check's walk: those of the records that have some
/// (a record may come twice: its findings are the union), and the data
/// table's revision once the check had saved its codes.
struct KeptFindings {
  bool kept = false;  ///< the walk kept them
  std::uint64_t revision = 0;
  std::vector<std::pair<std::uint32_t, Findings>> records;  ///< record number, findings
};

}  // namespace th::checking
