/*
 * Keeps the state behind a two-page rule editor and writes the user's edits to the rule table as
 * they are made. Rows are positions in order_, a list of record numbers sorted by sothutu; page 1
 * and the grid share one current record, so a renumbering moves rows without losing the rule being
 * edited. Faults come from the template binding, cached by rule text, and dry-run results are
 * looked up by record number. Leaving by save reports faulty rules, closes the table, then reopens
 * it to remove marked and short rules; any other way out only closes it.
 */
#include "checking/rule_maintenance_model.h"

#include <algorithm>
#include <numeric>

#include "platform/text/tcvn3.h"
#include "platform/text/xbase_text.h"
#include "tables/open_table.h"

namespace th::checking {

namespace {

std::string decoded(std::string_view bytes) {
  // Blanks at the left stay, because rule_fault_place counts from the first byte of the field and
  // must point at the same character in the box.
  return text::tcvn3_to_utf8(text::rtrim(bytes));
}

}  // namespace

// Members are initialised in the order they are declared, so table_ and binding_ read target_, not
// the parameter it was moved from. An empty table sets both position flags: next, previous, first
// and last then stop at their message before they touch order_.front() or order_.back().
RuleMaintenanceModel::RuleMaintenanceModel(session::Context& ctx, ui::Ui& ui, RuleTarget target)
    : ctx_(ctx),
      ui_(ui),
      target_(std::move(target)),
      table_(tables::open_table_or_throw(ctx.fs, target_.table, dbf::Mode::WriteThrough)),
      sothutu_(table_.field("sothutu")),
      qui_tac_(table_.field("qui_tac")),
      binding_(ctx, target_) {
  reorder();
  if (order_.empty())
    before_first_ = behind_last_ = true;
  else
    current_ = order_.front();
}

// The view by sothutu, as the index of the table orders it: a blank number
// counts 0, equal numbers keep the stored order.
void RuleMaintenanceModel::reorder() {
  // Records count from 1, and those marked for deletion are listed too. With the numbers 3, blank,
  // 1, blank in records 1 to 4, order_ becomes 2, 4, 3, 1.
  order_.resize(table_.record_count());
  std::iota(order_.begin(), order_.end(), 1u);
  std::stable_sort(order_.begin(), order_.end(), [this](std::uint32_t a, std::uint32_t b) {
    return table_.number(a, sothutu_) < table_.number(b, sothutu_);
  });
  ++rows_revision_;
}

std::optional<std::size_t> RuleMaintenanceModel::row_of(std::uint32_t recno) const {
  const auto it = std::find(order_.begin(), order_.end(), recno);
  if (it == order_.end()) return std::nullopt;
  return static_cast<std::size_t>(it - order_.begin());
}

std::optional<std::uint32_t> RuleMaintenanceModel::current_record() const {
  // Before the first, the front of order_ is what counts, not current_. Closing empties order_ and
  // closes the table, so no record may be handed out after that.
  if (closed_ || order_.empty() || behind_last_) return std::nullopt;
  return before_first_ ? order_.front() : current_;
}

std::optional<std::size_t> RuleMaintenanceModel::current_row() const {
  const auto rec = current_record();
  if (!rec) return std::nullopt;
  return before_first_ ? 0 : row_of(*rec);
}

std::string RuleMaintenanceModel::position_text() const {
  const std::string n = std::to_string(order_.size());
  if (order_.empty()) return "Bảng chưa có quy tắc nào";
  if (behind_last_) return "Sau quy tắc cuối cùng (" + n + " quy tắc)";
  if (before_first_) return "Trước quy tắc đầu tiên (" + n + " quy tắc)";
  const auto row = current_row();
  return "Quy tắc " + std::to_string(row ? *row + 1 : 0) + " / " + n;
}

std::string RuleMaintenanceModel::sequence_box() const {
  const auto rec = current_record();
  return rec ? std::string(text::trim(table_.raw(*rec, sothutu_))) : std::string();
}

std::string RuleMaintenanceModel::rule_box() const {
  const auto rec = current_record();
  return rec ? decoded(table_.raw(*rec, qui_tac_)) : std::string();
}

std::size_t RuleMaintenanceModel::rule_width() const {
  return table_.fields()[static_cast<std::size_t>(qui_tac_)].length;
}

bool RuleMaintenanceModel::current_deleted() const {
  const auto rec = current_record();
  return rec && table_.deleted(*rec);
}

// An edit of the rule the boxes show while before the first puts the
// position on that rule.
bool RuleMaintenanceModel::write_sequence(std::uint32_t recno, std::string_view utf8) {
  // Only digits pass, so a sign or a decimal point is refused and stod gets a text it can read. A
  // blank field is written even when the value is 0, which turns the blank into a real 0.
  const std::string_view typed = text::trim(utf8);
  const std::size_t width = table_.fields()[static_cast<std::size_t>(sothutu_)].length;
  if (typed.size() > width ||
      !std::all_of(typed.begin(), typed.end(), [](char c) { return c >= '0' && c <= '9'; }))
    return false;
  const double value = typed.empty() ? 0 : std::stod(std::string(typed));
  if (value != table_.number(recno, sothutu_) || text::trim(table_.raw(recno, sothutu_)).empty()) {
    table_.set_number(recno, sothutu_, value);
    reorder();
  }
  // Fixes the position on the record just edited, since the reordering may have put another rule
  // in front. With the numbers 1 and 2, typing 5 for the first gives 2, 5, and the boxes stay on
  // the 5.
  if (before_first_) before_first_ = false, current_ = recno;
  return true;
}

bool RuleMaintenanceModel::write_rule(std::uint32_t recno, std::string_view utf8) {
  auto bytes = text::utf8_to_tcvn3(utf8);
  if (!bytes) {
    ui_.stop_box(bytes.error());
    return false;
  }
  // The length is measured after conversion, one byte a character, as the field stores it. The
  // comparison ignores the padding at the right, so leaving the box with the text unchanged writes
  // nothing and does not make the dry run stale.
  const std::string_view rule = text::rtrim(*bytes);
  if (rule.size() > rule_width()) {
    ui_.stop_box("Quy tắc dài quá " + std::to_string(rule_width()) +
                 " ký tự của trường qui_tac, chưa ghi vào bảng.");
    return false;
  }
  if (rule != text::rtrim(table_.raw(recno, qui_tac_))) {
    table_.set_text(recno, qui_tac_, rule);
    edited();
  }
  if (before_first_) before_first_ = false, current_ = recno;
  return true;
}

void RuleMaintenanceModel::leave_sequence_box(std::string_view utf8) {
  const auto rec = current_record();
  if (!rec) return;
  // After a refused number focus_ stays as it was. After an accepted one *rec still names the same
  // rule, because it is a record number and not a row.
  if (!write_sequence(*rec, utf8)) {
    ui_.beep();
    return;
  }
  focus_ = Focus::RuleBox;
  if (table_.number(*rec, sothutu_) == 0) ui_.wait_message(kNoSequence);
}

void RuleMaintenanceModel::leave_rule_box(std::string_view utf8) {
  const auto rec = current_record();
  if (!rec || !write_rule(*rec, utf8)) return;
  focus_ = Focus::AddButton;
  // The warning comes after the write: the short text is already in the table and stays there
  // until save_and_leave removes it.
  if (text::trim(table_.raw(*rec, qui_tac_)).size() < kShortestRule) ui_.wait_message(kTooShort);
}

const ErrorData& RuleMaintenanceModel::fault_of(std::string_view rule) const {
  // Padded and unpadded forms of a rule share one entry. An edited rule is a new key, so nothing
  // has to be invalidated, and references into the map stay valid when other rules are added.
  rule = text::rtrim(rule);
  auto it = faults_.find(rule);
  if (it == faults_.end())
    it = faults_.emplace(std::string(rule), binding_.fault(rule).value_or(ErrorData{})).first;
  return it->second;
}

std::string RuleMaintenanceModel::rule_fault() const {
  const auto rec = current_record();
  return rec ? fault_of(table_.raw(*rec, qui_tac_)).text : std::string();
}

std::optional<std::size_t> RuleMaintenanceModel::rule_fault_place() const {
  const auto rec = current_record();
  if (!rec) return std::nullopt;
  const std::string_view rule = text::rtrim(table_.raw(*rec, qui_tac_));
  const auto& position = fault_of(rule).position;
  // Positions count from 1 and the box from 0: position 3 gives 2, and position 11 in a rule of 10
  // characters gives 10, the end of the text.
  if (!position || *position == 0) return std::nullopt;
  // Every TCVN3 byte is one character of the box; the end of the text is
  // where a rule that stops too soon is at fault.
  return std::min(*position - 1, rule.size());
}

void RuleMaintenanceModel::next() {
  focus_ = Focus::SequenceBox;
  if (behind_last_) {
    ui_.stop_box(kPastLast);
    return;
  }
  // The boxes already show the first rule here, so this step changes the position but not the rule
  // shown.
  if (before_first_) {
    before_first_ = false;
    current_ = order_.front();
    return;
  }
  const auto row = current_row();
  if (row && *row + 1 < order_.size())
    current_ = order_[*row + 1];
  else
    behind_last_ = true;
}

void RuleMaintenanceModel::previous() {
  focus_ = Focus::SequenceBox;
  if (before_first_) {
    ui_.stop_box(kAtFirst);
    return;
  }
  if (behind_last_) {
    behind_last_ = false;
    current_ = order_.back();
    return;
  }
  const auto row = current_row();
  if (row && *row > 0)
    current_ = order_[*row - 1];
  else
    before_first_ = true;
}

void RuleMaintenanceModel::last() {
  focus_ = Focus::SequenceBox;
  if (behind_last_) {
    ui_.stop_box(kAtLast);
    return;
  }
  // Lands on the last rule, not behind it; one more next() goes behind, and only from there does
  // this button show its message.
  before_first_ = false;
  current_ = order_.back();
}

void RuleMaintenanceModel::first() {
  focus_ = Focus::SequenceBox;
  if (before_first_) {
    ui_.stop_box(kAtFirst);
    return;
  }
  behind_last_ = false;
  current_ = order_.front();
}

void RuleMaintenanceModel::mark_deleted() {
  const auto rec = current_record();
  if (!rec || table_.deleted(*rec)) return;
  table_.set_deleted(*rec, true);
}

void RuleMaintenanceModel::unmark_deleted() {
  const auto rec = current_record();
  if (!rec || !table_.deleted(*rec)) return;
  table_.set_deleted(*rec, false);
}

void RuleMaintenanceModel::save_and_leave() {
  std::string faulty;
  for (const auto r : order_) {
    // Marked and too-short rules are passed over because the removal below takes them out anyway.
    const std::string_view rule = text::trim(table_.raw(r, qui_tac_));
    if (table_.deleted(r) || rule.size() < kShortestRule) continue;
    const std::string& fault = fault_of(rule).text;
    if (fault.empty()) continue;
    faulty += "\nSố thứ tự " + std::string(text::trim(table_.raw(r, sothutu_))) + ": " +
              decoded(rule) + "\n    " + fault;
  }
  if (!faulty.empty())
    ui_.stop_box("Những quy tắc sau không dịch được, khi kiểm tra sẽ bị báo lỗi:" + faulty);
  // The faults must be gathered before this call, which empties order_ and closes the table that
  // is opened again below.
  close_box();
  // The marks of the too-short rules are set in memory only and go to the
  // file with the removal, in the one rewrite of the pack.
  auto table = tables::open_table_or_throw(ctx_.fs, target_.table, dbf::Mode::Buffered);
  const int qui_tac = table.field("qui_tac");
  for (std::uint32_t r = 1; r <= table.record_count(); ++r)
    if (text::trim(table.raw(r, qui_tac)).size() < kShortestRule) table.set_deleted(r, true);
  table.pack();
  table.close();
}

void RuleMaintenanceModel::add_rule() {
  // The blank number sorts as 0, so beside rules 1, 2 and 3 the new rule appears in the first row,
  // though its record is the last in the table.
  current_ = table_.append_blank();
  edited();
  reorder();
  before_first_ = behind_last_ = false;
  page_ = 1;
  focus_ = Focus::SequenceBox;
}

void RuleMaintenanceModel::enter_page_one() {
  page_ = 1;
  focus_ = Focus::SequenceBox;
}

void RuleMaintenanceModel::enter_page_two() {
  page_ = 2;
  focus_ = Focus::Grid;
}

std::string RuleMaintenanceModel::cell_text(std::size_t row, int column) const {
  const auto r = order_[row];
  return column == kSequenceColumn ? std::string(text::trim(table_.raw(r, sothutu_)))
                                   : decoded(table_.raw(r, qui_tac_));
}

bool RuleMaintenanceModel::set_cell(std::size_t row, int column, std::string_view utf8) {
  // The record is taken before the write, because a new number can reorder the rows and leave row
  // pointing at another rule.
  const auto r = order_[row];
  choose_row(row);
  if (column == kRuleColumn) return write_rule(r, utf8);
  if (write_sequence(r, utf8)) return true;
  ui_.beep();
  return false;
}

bool RuleMaintenanceModel::row_deleted(std::size_t row) const {
  return table_.deleted(order_[row]);
}

void RuleMaintenanceModel::toggle_mark(std::size_t row) {
  const auto r = order_[row];
  table_.set_deleted(r, !table_.deleted(r));
}

void RuleMaintenanceModel::choose_row(std::size_t row) {
  // The row must be below row_count(); like the other row methods, this one does not check it.
  current_ = order_[row];
  before_first_ = behind_last_ = false;
}

std::string RuleMaintenanceModel::row_fault(std::size_t row) const {
  return fault_of(table_.raw(order_[row], qui_tac_)).text;
}

void RuleMaintenanceModel::try_on_data() {
  dry_run_ = checking::dry_run(ctx_, target_, table_);
  // Remembers the edit count of this run; a later change of a rule's text or an added rule raises
  // edits_ above it, which makes the run stale.
  edits_at_run_ = edits_;
  if (!dry_run_->error.empty()) ui_.stop_box(dry_run_->error);
}

std::optional<std::string> RuleMaintenanceModel::trial_text(std::size_t row) const {
  if (!dry_run_) return std::nullopt;
  const auto r = order_[row];
  // Trials are stored by record, so they stay with their rules when the rows are reordered. A rule
  // added after the run has a record number beyond the list and shows no result.
  if (r > dry_run_->rules.size()) return std::nullopt;
  const RuleTrial& trial = dry_run_->rules[r - 1];
  if (!trial.fault.empty()) return trial.fault;
  if (trial.flagged) return std::to_string(*trial.flagged);
  return std::nullopt;
}

const RuleTrial* RuleMaintenanceModel::current_trial() const {
  const auto rec = current_record();
  if (!dry_run_ || !rec || *rec > dry_run_->rules.size()) return nullptr;
  // The pointer is good only until the next try_on_data, which replaces the list it points into.
  return &dry_run_->rules[*rec - 1];
}

std::string RuleMaintenanceModel::dry_run_summary() const {
  if (!dry_run_) return {};
  const DryRun& run = *dry_run_;
  if (!run.error.empty()) return run.error;
  // Rules after the 25th carry a fault as well, so a table of 27 rules that all compile still
  // counts 2 here.
  const auto faulty = std::count_if(run.rules.begin(), run.rules.end(),
                                    [](const RuleTrial& t) { return !t.fault.empty(); });
  const char* unit = target_.relation() ? " cặp bản ghi" : " bản ghi";
  std::string out = "Đã thử trên " + run.source + ": " + std::to_string(run.records) + unit + ", " +
                    std::to_string(run.flagged_by_any) + unit + " bị báo sai";
  if (faulty > 0) out += ", " + std::to_string(faulty) + " quy tắc không chạy được";
  out += ".";
  if (dry_run_stale()) out += " Quy tắc đã sửa sau lần thử này: hãy thử lại.";
  return out;
}

void RuleMaintenanceModel::close_box() {
  if (closed_) return;
  // Set before the table is closed, so that a later call does nothing even if closing throws.
  closed_ = true;
  order_.clear();
  table_.close();
}

void RuleMaintenanceModel::fail(std::exception_ptr fault) {
  fault_ = std::move(fault);
  try {
    close_box();
  } catch (...) {
    // The first fault is the one to tell.
  }
}

void frmcapnhat_quitac(session::Context& ctx, ui::Ui& ui, const RuleTarget& target) {
  if (!ctx.fs.exists(target.table)) {
    ui.stop_box("Không có tệp " + target.table.str() + "!");
    return;
  }
  RuleMaintenanceModel model(ctx, ui, target);
  ui.run_dialog(model);
  // fail() has already closed the model when a fault is rethrown. After save_and_leave the closing
  // below does nothing, so it matters only when the dialog ended without closing the model.
  if (model.fault()) std::rethrow_exception(model.fault());
  model.close_box();
}

}  // namespace th::checking
