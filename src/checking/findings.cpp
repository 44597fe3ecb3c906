/*
 * Looks up a row's unit and article in the reference lists and returns what fails as finding bits.
 */
#include "checking/findings.h"

namespace th::checking {

Findings reference_findings(const References& refs, const RuleRow& row) {
  Findings what = refs.unit_known(row.dv_sele1) ? 0 : kUnitMissing;
  // At most one article bit joins the unit's: an unlisted article is never also outside
  // competence.
  switch (refs.code_state(row.dl_sele1)) {
    case CodeState::Missing:
      what |= kCodeMissing;
      break;
    case CodeState::OutsideCompetence:
      what |= kOutsideCompetence;
      break;
    case CodeState::Known:
      break;
  }
  return what;
}

}  // namespace th::checking
