#pragma once
// The record check pass: raises or lowers the error part of every record's
// code from the rules, the unit list, the article (or line) list and, at
// district level, the article's competence.
#include <cstdint>
#include <functional>
#include <vector>

#include "checking/check_form.h"
#include "checking/error_codes.h"
#include "checking/findings.h"
#include "checking/reference_codes.h"
#include "checking/rule_set.h"
#include "platform/dbf/table.h"
#include "platform/ui/ui.h"

namespace th::checking {

/// Other work done on a block of records first .. last on the way of a pass.
using AlsoOnTheWay = std::function<void(std::uint32_t first, std::uint32_t last)>;

/// Reads the code of every record (records marked for deletion included) and
/// gives them back as the record check pass sets them, written nowhere yet:
/// 0 becomes 1 for a wrong record and, with lowers_codes (not form 01C), 1
/// becomes 0 for a correct one; codes 2 to 5 pass unchanged. A record on
/// which a rule could not be evaluated is never found correct by it: it keeps
/// its code unless something else finds it wrong. What a record gets depends
/// on it alone, so the pass walks the file in stored order, the order its
/// bytes lie in, and a rule's report names the lowest record number it failed
/// on. Tells progress how far it is; ui::Cancelled when the person cancels.
/// also (when given) gets every block of records first .. last as soon as
/// their codes are read, while their bytes are at hand. kept (when given)
/// gets what the pass found against each record (every rule run over every
/// record it judges), the records it passed by marked kUnsettled.
ErrorCodes record_check_pass(const dbf::Table& data, const DataFields& fields,
                             const References& refs, RuleSet& rules, bool lowers_codes, ui::Ui& ui,
                             ui::Progress& progress, const AlsoOnTheWay& also = {},
                             KeptFindings* kept = nullptr);

}  // namespace th::checking
