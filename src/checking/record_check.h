#pragma once
// The record check pass: raises or lowers the error part of every record's
// code from the rules, the unit list, the article (or line) list and, at
// district level, the article's competence.
#include <cstdint>
#include <vector>

#include "checking/check_form.h"
#include "checking/reference_codes.h"
#include "checking/rule_set.h"
#include "platform/dbf/table.h"
#include "platform/ui/ui.h"

namespace th::checking {

/// Visits every record in order (the unit-article order, records marked for
/// deletion included) and sets its code as the record check pass does:
/// 0 becomes 1 for a wrong record and, with lowers_codes (not form 01C), 1
/// becomes 0 for a correct one; codes 2 to 5 pass unchanged. Changes loi only.
void record_check_pass(dbf::Table& data, const std::vector<std::uint32_t>& order,
                       const DataFields& fields, const References& refs, RuleSet& rules,
                       bool lowers_codes, ui::Ui& ui);

}  // namespace th::checking
