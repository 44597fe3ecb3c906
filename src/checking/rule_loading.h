#pragma once
// Rule tables and the loaded rule list: the error formulas of a form are
// texts in a rule table (field qui_tac), true when a record is wrong; a check
// loads at most 25 of them, in stored order.
#include <cstdint>
#include <string_view>

#include "platform/dbf/table.h"
#include "platform/ui/ui.h"
#include "session/context.h"

namespace th::checking {

/// The most rules a list holds.
inline constexpr std::uint32_t kMaxRules = 25;

/// quitac_tep_mang: entry k holds the untrimmed qui_tac of the k-th record in
/// stored order (records marked for deletion count like others), entries no
/// record fills 30 blanks; soqt counts the entries whose trimmed text is not
/// empty. Records after the 25th are not loaded.
session::RuleList quitac_tep_mang(const dbf::Table& rule_table);

/// Opens the rule table, loads it into ctx.rules and closes it. A table of
/// more than 25 rules is loaded up to the 25th and the user is told once that
/// the rest are not used. False when the check cannot go on, after the stop
/// message: no table "Không có tệp " + path + "!", a damaged table its fault,
/// no rule no_rule (the same as no table when empty).
bool load_rules(session::Context& ctx, ui::Ui& ui, const files::LogicalPath& rule_table,
                std::string_view no_rule = {});

}  // namespace th::checking
