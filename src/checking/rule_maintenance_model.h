#pragma once
// The maintenance dialog of a rule table, frmcapnhat_quitac: page 1 edits one
// rule at a time, page 2 lists them all in a grid, both in the order of the
// sequence number sothutu. Edits go straight into the table; saving removes
// the rules marked for deletion and those shorter than 4 characters. The
// workbench adds to both pages: the current rule compiled against the form's
// template as soon as it is written, and a dry run of the whole table over the
// current data file.
#include <cstdint>
#include <exception>
#include <map>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "checking/rule_binding.h"
#include "checking/rule_dry_run.h"
#include "checking/rule_target.h"
#include "platform/dbf/table.h"
#include "platform/result.h"
#include "platform/ui/ui.h"
#include "session/context.h"

namespace th::checking {

/// The model of frmcapnhat_quitac.
class RuleMaintenanceModel : public ui::DialogModel {
 public:
  /// Where the cursor goes after the last event.
  enum class Focus { SequenceBox, RuleBox, AddButton, Grid };
  /// The columns of the grid of page 2 after its deletion-mark column.
  enum Column { kSequenceColumn = 0, kRuleColumn = 1 };

  /// The title before loaibieu, and the messages of the dialog.
  static constexpr const char* kTitle = "Cập nhật quy tắc kiểm tra (là những công thức sai): ";
  static constexpr const char* kNoSequence = "Bạn không cho số thứ tự quy tắc!";
  static constexpr const char* kTooShort = "Biểu thức quy tắc không hợp lý!";
  static constexpr const char* kPastLast = "Đã quá bản ghi cuối cùng!";
  static constexpr const char* kAtFirst = "Đang ở bản ghi đầu tiên!";
  static constexpr const char* kAtLast = "Đang ở bản ghi cuối cùng!";
  /// The shortest rule that saving keeps, trimmed.
  static constexpr std::size_t kShortestRule = 4;

  /// Opens the rule table of target for writing through, ordered by sothutu,
  /// on the first rule with the cursor in its sequence number. A table that
  /// cannot be opened throws dbf::Error naming it.
  RuleMaintenanceModel(session::Context& ctx, ui::Ui& ui, RuleTarget target);
  std::string dialog_name() const override { return "frmcapnhat_quitac"; }
  /// kTitle followed by loaibieu.
  std::string title() const { return kTitle + ctx_.loaibieu; }
  const RuleTarget& target() const { return target_; }

  // The rules in the order of sothutu, equal numbers in stored order.
  std::size_t row_count() const { return order_.size(); }
  /// The record of the rule table at a row.
  std::uint32_t record_at(std::size_t row) const { return order_[row]; }

  // The position of page 1: on a rule, before the first or behind the last.
  /// The rule the boxes show: the first one while before the first, none
  /// behind the last or in an empty table.
  std::optional<std::uint32_t> current_record() const;
  /// The row of the current rule; nothing behind the last.
  std::optional<std::size_t> current_row() const;
  bool before_first() const { return before_first_; }
  bool behind_last() const { return behind_last_; }
  /// Where page 1 stands, for the person: "Quy tắc 2 / 7".
  std::string position_text() const;

  // The boxes of page 1.
  /// sothutu of the current rule as digits; empty when blank or behind the last.
  std::string sequence_box() const;
  /// qui_tac of the current rule, trimmed at the right.
  std::string rule_box() const;
  /// The most characters qui_tac holds.
  std::size_t rule_width() const;
  /// The current rule is marked for deletion.
  bool current_deleted() const;
  /// Leaving the sequence-number box with utf8 in it: the number is written
  /// (blank counts 0); 0 shows kNoSequence. A text that is no whole number
  /// or does not fit beeps and changes nothing.
  void leave_sequence_box(std::string_view utf8);
  /// Leaving the rule box with utf8 in it: the text is written as typed;
  /// under 4 characters (trimmed) it shows kTooShort. The focus goes to
  /// "Thêm qui tắc".
  void leave_rule_box(std::string_view utf8);
  /// Why the current rule would not compile in a check, with its position;
  /// empty when it would.
  std::string rule_fault() const;
  /// Where in the rule box that fault lies: the character at fault, counted
  /// from 0, or the end of the text for a rule that stops too soon; nothing
  /// without a fault or for one of the whole rule (no logical value).
  std::optional<std::size_t> rule_fault_place() const;

  // Buttons 1 to 8 of page 1; the keys Ctrl+HOME, Ctrl+END, Ctrl+T, Ctrl+U.
  void next();            ///< 1 ">"
  void previous();        ///< 2 "<"
  void last();            ///< 3 ">l" and Ctrl+END
  void first();           ///< 4 "l<" and Ctrl+HOME
  void mark_deleted();    ///< 5 "Xoá" and Ctrl+T
  void unmark_deleted();  ///< 6 "Khôi phục" and Ctrl+U
  /// 7 "Lưu lại, thoát": names the rules that would not compile in one stop
  /// box, closes, then removes the marked rules and those shorter than 4
  /// characters from the table in one rewrite; the rest keep their order.
  void save_and_leave();
  void add_rule();  ///< 8 "Thêm qui tắc": an empty rule at the end, cursor in its number

  // Pages.
  int page() const { return page_; }
  /// A click on page 1: the cursor goes into the sequence number.
  void enter_page_one();
  /// A click on page 2: the grid gets the focus.
  void enter_page_two();

  // The grid of page 2, rows in the order of sothutu.
  std::string cell_text(std::size_t row, int column) const;
  /// The user's edit of a cell, written at once; false when nothing was.
  bool set_cell(std::size_t row, int column, std::string_view utf8);
  /// The rule of a row is marked for deletion.
  bool row_deleted(std::size_t row) const;
  /// A click in the deletion-mark column marks or unmarks the rule.
  void toggle_mark(std::size_t row);
  /// The grid's cursor moves to a row: it becomes the current rule.
  void choose_row(std::size_t row);
  /// Why the rule of a row would not compile in a check; empty when it would.
  std::string row_fault(std::size_t row) const;

  // The workbench's dry run: "Thử trên số liệu".
  /// Tries the table as it stands on the current data file.
  void try_on_data();
  /// The last dry run, nothing before the first.
  const std::optional<DryRun>& dry_run() const { return dry_run_; }
  /// A rule's text was changed, or a rule added, since the last dry run (a
  /// number or a mark does not change what a check finds).
  bool dry_run_stale() const { return dry_run_ && edits_ != edits_at_run_; }
  /// The result of a row's rule in the last dry run: its count of flagged
  /// records, or its fault; nothing when it was not tried.
  std::optional<std::string> trial_text(std::size_t row) const;
  /// The trial of the current rule in the last dry run, if it was tried.
  const RuleTrial* current_trial() const;
  /// One line on the last dry run: what was tried and what was found.
  std::string dry_run_summary() const;

  Focus focus() const { return focus_; }
  /// The close box and Escape: every edit stays, nothing is removed.
  void close_box();
  /// A fault inside an event of the view: the dialog closes and
  /// frmcapnhat_quitac rethrows it, so that the command ends in its stop box.
  void fail(std::exception_ptr fault);
  /// The fault that closed the dialog, if any.
  std::exception_ptr fault() const { return fault_; }
  /// True once the dialog is closed, saved or not; the table is closed then.
  bool closed() const { return closed_; }
  /// Grows whenever rows are added or reordered, so that a view reloads only then.
  std::uint64_t rows_revision() const { return rows_revision_; }

 private:
  void reorder();
  std::optional<std::size_t> row_of(std::uint32_t recno) const;
  const ErrorData& fault_of(std::string_view rule) const;
  bool write_sequence(std::uint32_t recno, std::string_view utf8);
  bool write_rule(std::uint32_t recno, std::string_view utf8);
  void edited() { ++edits_; }  // a rule's text or the set of rules changed

  session::Context& ctx_;
  ui::Ui& ui_;
  RuleTarget target_;
  dbf::Table table_;
  int sothutu_, qui_tac_;
  TemplateBinding binding_;
  // By rule text; an empty text where the rule compiles.
  mutable std::map<std::string, ErrorData, std::less<>> faults_;
  std::vector<std::uint32_t> order_;
  std::uint64_t rows_revision_ = 0;
  std::uint32_t current_ = 0;  // a record of the table; 0 in an empty table
  bool before_first_ = false, behind_last_ = false;
  int page_ = 1;
  Focus focus_ = Focus::SequenceBox;
  bool closed_ = false;
  std::optional<DryRun> dry_run_;
  std::uint64_t edits_ = 0, edits_at_run_ = 0;
  std::exception_ptr fault_;
};

/// Opens the maintenance dialog on target; a table that cannot be opened
/// ends in a stop box naming it.
void frmcapnhat_quitac(session::Context& ctx, ui::Ui& ui, const RuleTarget& target);

}  // namespace th::checking
