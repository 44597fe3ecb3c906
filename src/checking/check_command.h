#pragma once
// The check command of forms 01A, 01B, 07, 09 (and its 01C twin) up to the
// check-and-correct dialog: the working files, the rules, and a check session
// in which both passes have run and been written to the data file. The dialog
// goes on from the session: the table is open buffered, in key order, with
// its references and compiled rules at hand.
#include <cstdint>
#include <memory>
#include <optional>
#include <vector>

#include "checking/check_form.h"
#include "checking/findings.h"
#include "checking/reference_codes.h"
#include "checking/rule_set.h"
#include "platform/dbf/table.h"
#include "platform/ui/ui.h"
#include "session/context.h"

namespace th::checking {

/// A data file after the record check pass and the duplicate pass. Its rules
/// are bound to its table, so a session stays where it was made.
struct CheckSession {
  tables::Form form;
  dbf::Table data;  ///< open buffered, every change of the passes saved
  DataFields fields;
  std::vector<std::uint32_t> order;  ///< unit-article order of every record
  References refs;
  RuleSet rules;
  std::uint32_t sobglap = 0;  ///< records with the duplicate mark
  /// What the check's walk found, for a listing that follows while the
  /// records are as the check left them.
  KeptFindings findings;
};

/// What the check command does once, before its dialog loop: working files
/// with the level "2. Cấp Huyện", bieu, the data file's presence ("Không có
/// tệp " + path + "!"), the rules of the form loaded into ctx.rules. Nothing
/// when the command ends at a message.
std::optional<tables::Form> begin_check(session::Context& ctx, ui::Ui& ui);

/// The driver up to its dialog: sets ctbao and cctbao, opens the data file
/// (an empty one: wait message "Tệp dữ liệu rỗng!" for 2 seconds, thoat set),
/// the unit list and the article (or line) list, orders the file by key, runs
/// the record check pass and the duplicate pass and saves them, the steps in
/// a progress display titled ctbao. Nothing when the run ends at a message;
/// ui::Cancelled, before anything is written, when the person cancels. The
/// session lives on the heap because its rules hold on to its table.
std::unique_ptr<CheckSession> open_check_session(session::Context& ctx, ui::Ui& ui,
                                                 const tables::Form& form);

/// The check command as far as its dialog, for a caller without one (the
/// command line): begin_check, then open_check_session.
std::unique_ptr<CheckSession> check(session::Context& ctx, ui::Ui& ui);

}  // namespace th::checking
