/*
 * Keeps the state behind the check-and-correct dialog, while the records themselves lie in the
 * session's buffered table. codes_ mirrors the error code of each record, and view_ lists, in the
 * session's key order, the records the chosen filter lets through. current_ names the cursor's
 * record by number and row_ its place in view_. Edited keys are noted in moved_; when the cursor
 * moves on, row_check puts them in order if needed, judges the new row and rebuilds the view.
 * Table edits wait in the buffer for a save, and the first closing reason stands.
 */
#include "checking/check_correct_model.h"

#include <algorithm>

#include "checking/duplicates.h"
#include "checking/error_code.h"
#include "checking/error_listing.h"
#include "checking/exit_list.h"
#include "checking/key_order.h"
#include "checking/skip_reason.h"
#include "entry/history_dialog_model.h"
#include "platform/text/tcvn3.h"
#include "platform/text/xbase_text.h"
#include "tables/forms.h"

namespace th::checking {

namespace {

// A full sort is cheaper than placing this many records one by one.
constexpr std::size_t kPlaceOneByOne = 16;

using Button = CheckCorrectModel::Button;

// The entries do not run by their digits: leave (0) stands fourth and skip (5) ahead of save (4).
// buttons() hands them out in this order.
const CheckCorrectModel::ButtonText kButtons[] = {
    {Button::Remove, "removePushButton", "&1. Loại bỏ bản ghi",
     "Loại bỏ bản ghi hiện hành (đang đặt con trỏ), không giữ lại các dấu xóa bản ghi"},
    {Button::Restore, "restorePushButton", "&2. Khôi phục",
     "Khôi phục lại tình trạng trước sửa đổi"},
    {Button::Search, "searchPushButton", "&3. Tìm bản ghi",
     "Tìm bản ghi theo mã đơn vị, điều luật"},
    {Button::Leave, "leavePushButton", "&0. Thoát",
     "Lưu lại sửa đổi, loại bỏ bản ghi đã đánh dấu xoá, rồi thoát ra"},
    {Button::Skip, "skipPushButton", "&5. Tạm bỏ qua lỗi ",
     "Đánh dấu 'Tạm bỏ qua lỗi' để bản ghi không xuất hiện khi 'Hạn chế' phạm vi sửa"},
    {Button::Save, "savePushButton", "&4. Lưu lại sửa đổi (Ctrl+W)",
     "Lưu lại sửa đổi, chưa loại bỏ bản ghi đã đánh dấu xóa"},
    {Button::Unskip, "unskipPushButton", "&6. Không bỏ qua lỗi",
     "Bản ghi được bỏ dấu 'Tạm bỏ qua lỗi'"},
    {Button::History, "historyPushButton", "&7. Lịch sử", "Lịch sử sửa đổi của bản ghi hiện hành"},
};

// kt_sua_cot_1c words its buttons a little differently.
const CheckCorrectModel::ButtonText kButtons01C[] = {
    {Button::Remove, "removePushButton", "&1. Loại bỏ ",
     "Xóa hẳn bản ghi hiện hành (đang có con trỏ), không giữ lại các dấu xóa bản ghi"},
    {Button::Restore, "restorePushButton", "&2. Khôi phục",
     "Khôi phục lại những trạng thái trước sửa đổi"},
    {Button::Search, "searchPushButton", "&3. Tìm bản ghi",
     "Tìm bản ghi theo mã đơn vị, điều luật"},
    {Button::Leave, "leavePushButton", "&0. Thoát",
     "Lưu lại sửa đổi, loại bỏ những bản ghi đã đánh dấu xoá, rồi thoát ra"},
    {Button::Skip, "skipPushButton", "&5. Tạm bỏ qua lỗi ",
     "Đánh dấu 'Tạm bỏ qua lỗi' để bản ghi không xuất hiện khi sửa 'Giới hạn'"},
    {Button::Save, "savePushButton", "&4. Lưu lại sửa đổi (Ctrl+W)",
     "Lưu lại sửa đổi, chưa loại  bỏ bản ghi đã đánh dấu xoá"},
    {Button::Unskip, "unskipPushButton", "&6. Không bỏ qua lỗi",
     "Bản ghi được bỏ dấu 'Tạm bỏ qua lỗi'"},
    {Button::History, "historyPushButton", "&7. Lịch sử", "Lịch sử sửa đổi của bản ghi hiện hành"},
};

using View = CheckCorrectModel::View;

const CheckCorrectModel::OptionText kOptions[] = {
    {View::AllErrors, "Mọi lỗi", "Gồm mọi bản ghi có lỗi (không báo lặp)"},
    {View::Restricted, "Hạn chế",
     "Gồm những bản ghi lỗi không được 'tạm bỏ qua' (nhưng không có bản ghi lặp)"},
    {View::Duplicates, "Bản ghi lặp", "Chỉ gồm những bản ghi lặp"},
};

const CheckCorrectModel::OptionText kOptions01C[] = {
    {View::AllErrors, "Mọi lỗi", "Mọi bản ghi có lỗi (không báo lặp)"},
    {View::Restricted, "Giới hạn", "Những bản ghi lỗi không tạm bỏ qua (không có bản ghi lặp)"},
    {View::Duplicates, "Bản ghi lặp", "Những bản ghi lặp"},
};

// What the dialog of a form keyed by article and that of a form keyed by line
// (kt_sua_cot_1c) do differently.
struct Variant {
  const char* article_label;         // beside the record's second key
  char article_key;                  // its access key
  const char* search_article_label;  // beside the search box of that key
  char search_article_key;           // its access key
  // Both spans look into the constant arrays above, which live as long as the program, so they can
  // be handed out freely.
  std::span<const CheckCorrectModel::ButtonText> buttons;
  std::span<const CheckCorrectModel::OptionText> options;
  bool pads_search;  // both search boxes give a code of one character a leading "0"
};

const Variant kByArticle{"Điều luật:", 'l', "Mã điều luật", 'u', kButtons, kOptions, false};
const Variant kByLine{"STT.Dòng", 'S', "STT. Dòng", 'T', kButtons01C, kOptions01C, true};

const Variant& variant_of(const tables::Form& form) {
  return form.by_line() ? kByLine : kByArticle;
}

// A search code as the box keeps it.
std::string search_code(std::string_view utf8, bool padded) {
  // Only a trimmed text of one byte is padded: "5" becomes "05", while "12" and an empty box stay
  // as typed. An accented letter takes more than one byte in UTF-8 and is left alone.
  if (padded && text::trim(utf8).size() == 1) return "0" + std::string(text::trim(utf8));
  return std::string(utf8);
}

// Brings typed text to the trimmed, lowered TCVN3 form that search compares with the table's
// bytes. Text that TCVN3 cannot hold becomes a byte matching no code; an empty string in its place
// would match records with a blank code.
std::string lowered_bytes(std::string_view utf8) {
  auto bytes = text::utf8_to_tcvn3(text::trim(utf8));
  return bytes ? text::lower(*bytes) : std::string("\x01");  // no code holds this byte
}

}  // namespace

CheckCorrectModel::CheckCorrectModel(session::Context& ctx, ui::Ui& ui, CheckSession& session)
    : ctx_(&ctx),
      ui_(&ui),
      s_(&session),
      grid_(session.data, GridColumns::of_form(session.form.code)),
      rules_(session.rules, ui) {
  // With both flags off, in_view starts on all errors. The steps below build on each other:
  // set_view reads codes_, and the jump needs the view it fills.
  ctx.hanche = false;
  ctx.ktlap = false;
  reasons_ = session::skip_reasons(ctx, ctx.tepdulieu);
  refresh_codes();
  set_view();
  jump_to(view_.empty() ? std::nullopt : std::optional(view_.front()), false);
}

std::string CheckCorrectModel::dialog_name() const {
  return std::string(s_->form.check_dialog);
}

// ---- the grid ---------------------------------------------------------------

std::string CheckCorrectModel::cell_text(std::size_t row, int column) const {
  return grid_.cell_text(view_[row], column);
}

// A refused text returns before anything else changes. Only the columns that are not numeric make
// up the sort key, so an edited figure does not put its record on the list for re-sorting.
bool CheckCorrectModel::set_cell(std::size_t row, int column, std::string_view utf8) {
  const auto r = view_[row];
  if (!grid_.set_cell(r, column, utf8, *ui_)) return false;
  leading_zero(r, column);
  if (!grid_.numeric(column)) codes_edited(r);
  return true;
}

bool CheckCorrectModel::row_deleted(std::size_t row) const {
  return s_->data.deleted(view_[row]);
}

// The cell being left gets its leading zero first, so that remember_codes sees the padded key;
// both must happen while current_ still names the old record. A row beyond the view is ignored.
void CheckCorrectModel::change_cell(std::size_t row, int column) {
  if (row >= view_.size()) return;
  if (current_ && (view_[row] != *current_ || column != column_)) leading_zero(*current_, column_);
  remember_codes();
  current_ = view_[row];
  row_ = row;
  column_ = column;
  row_check();
}

void CheckCorrectModel::remember_codes() {
  if (!current_) {
    dv_cu_.clear();
    dl_cu_.clear();
    return;
  }
  const auto& f = s_->fields;
  trimmed_lower(s_->data.raw(*current_, f.dv), dv_cu_);
  trimmed_lower(s_->data.raw(*current_, f.code), dl_cu_);
}

// Moves the cursor to a record by its number, or to none. A record outside the view still becomes
// current, with row_ left empty. With change_of_cell false the jump refreshes the boxes' state but
// neither judges the code anew nor rebuilds the view.
void CheckCorrectModel::jump_to(std::optional<std::uint32_t> recno, bool change_of_cell) {
  remember_codes();
  current_ = recno;
  row_.reset();
  if (recno) {
    const auto at = std::find(view_.begin(), view_.end(), *recno);
    if (at != view_.end()) row_ = static_cast<std::size_t>(at - view_.begin());
  }
  row_check(change_of_cell);
}

// Brings the labels and rule flags in line with the cursor's record. Only with change_of_cell does
// it also sort, store the code and call set_view. The plain form must not do so: set_view itself
// gets here through step_off_left_record and jump_to, and would otherwise call itself again.
void CheckCorrectModel::row_check(bool change_of_cell) {
  focus_ = Focus::Grid;
  if (!current_) {
    unit_error_ = article_error_ = skip_label_ = deletion_label_ = duplicate_label_ = false;
    rule_shown_.fill(false);
    if (change_of_cell) set_view();
    return;
  }
  const auto r = *current_;
  const auto& f = s_->fields;
  std::string dv, dl;
  trimmed_lower(s_->data.raw(r, f.dv), dv);
  trimmed_lower(s_->data.raw(r, f.code), dl);
  // dv_cu_ and dl_cu_ hold the key of the record the cursor came from. Between two rows with the
  // same key nothing is sorted, and edits still in moved_ wait for a later rebuild.
  if (change_of_cell && (dv != dv_cu_ || dl != dl_cu_)) rebuild_order();
  skip_label_ = loi::has_skip_mark(code(r));
  duplicate_label_ = loi::has_duplicate_mark(code(r));
  deletion_label_ = s_->data.deleted(r);
  unit_error_ = !s_->refs.unit_known(dv);
  article_error_ = s_->refs.code_state(dl) != CodeState::Known;
  bool wrong = unit_error_ || article_error_, unknown = false;
  rule_shown_.fill(false);
  for (const int k : s_->rules.numbers()) {
    // Rules are numbered from 1 and their flags from 0, so rule 3 sets rule_shown_[2].
    const Verdict v = rules_.judge(k, r, dv, dl);
    const bool shown = v == Verdict::True;
    rule_shown_[static_cast<std::size_t>(k - 1)] = shown;
    unknown = unknown || v == Verdict::Unknown;
    wrong = wrong || shown;
  }
  if (!change_of_cell) return;
  // A rule that could not be evaluated cannot find the row clean.
  if (wrong || !unknown) set_code(r, loi::after_row_check(code(r), wrong));
  set_view();
}

// hanche is tested first and wins should both flags be set; with neither set, a record with a mark
// of any kind is in view.
bool CheckCorrectModel::in_view(int c) const {
  if (ctx_->hanche) return loi::is_plain_error(c);
  return ctx_->ktlap ? loi::has_duplicate_mark(c) : loi::has_any_mark(c);
}

// Filters the session's order by the mirrored codes, so the rows keep key order, and finds the
// cursor's row again on the way. view_revision_ rises only when the list really differs, which
// lets a reader tell whether the rows it holds are out of date.
void CheckCorrectModel::set_view() {
  std::vector<std::uint32_t> rows;
  rows.reserve(view_.size());
  row_.reset();
  for (const auto r : s_->order) {
    if (!in_view(codes_[r])) continue;
    if (current_ && r == *current_) row_ = rows.size();
    rows.push_back(r);
  }
  if (rows != view_) {
    view_ = std::move(rows);
    ++view_revision_;
  }
  // A current record without a row was not met in the walk: its code no longer fits the filter.
  if (current_ && !row_) step_off_left_record();
}

// The record under the cursor has left the view: the cursor goes on to the
// row that took its place (the last row when it was the last), so that the
// boxes never show a record the grid no longer holds, and what is typed next
// acts on the row the user sees.
void CheckCorrectModel::step_off_left_record() {
  if (view_.empty()) {
    jump_to(std::nullopt, false);
    return;
  }
  // Say the order is 4, 7, 2, 9 and the view was 4, 7, 9. If 7 leaves, the walk counts 4 and
  // stops, next is 1, and the cursor goes to 9. If 9 leaves instead, next is 2, which is cut to 1,
  // and the cursor goes to 7.
  std::size_t next = 0;  // rows of the view ahead of the record that left
  for (const auto r : s_->order) {
    if (r == *current_) break;
    if (next < view_.size() && view_[next] == r) ++next;
  }
  jump_to(view_[std::min(next, view_.size() - 1)], false);
}

void CheckCorrectModel::refresh_codes() {
  const auto& data = s_->data;
  // Record numbers start at 1, so slot 0 stays unused: three records need four slots.
  codes_.assign(data.record_count() + 1, 0);
  for (std::uint32_t r = 1; r <= data.record_count(); ++r)
    codes_[r] = static_cast<std::int8_t>(error_code(data, s_->fields, r));
}

void CheckCorrectModel::set_code(std::uint32_t r, int c) {
  // An unchanged code is not written, so merely visiting a row does not alter the table. Otherwise
  // the table and its mirror change together, since in_view reads only the mirror.
  if (codes_[r] == c) return;
  s_->data.set_number(r, s_->fields.loi, c);
  codes_[r] = static_cast<std::int8_t>(c);
}

void CheckCorrectModel::codes_edited(std::uint32_t r) {
  // A record is listed once however often it is edited. rebuild_order inserts every entry of
  // moved_, so a repeated number would put the record into the order twice.
  if (std::find(moved_.begin(), moved_.end(), r) == moved_.end()) moved_.push_back(r);
}

// Pads the unit in every form, but the second key only where the form asks for it. A padded code
// is a changed sort key, so the record is noted for re-sorting as after a typed edit.
void CheckCorrectModel::leading_zero(std::uint32_t r, int column) {
  const bool padded = column == DataGrid::kUnitColumn ||
                      (s_->form.pads_key() && column == DataGrid::kArticleColumn);
  if (!padded) return;
  const int field = grid_.field(column);
  if (auto code = unit_with_leading_zero(s_->data.raw(r, field))) {
    s_->data.set_text(r, field, *code);
    codes_edited(r);
  }
}

// Puts the session's order right after key edits, by a full sort or by placing single records. Up
// to 16 moved records are placed one by one; 17 or more, or a stale order, are sorted in full.
// With nothing moved and nothing stale the order stays as it is.
void CheckCorrectModel::rebuild_order() {
  auto& order = s_->order;
  if (order_stale_ || moved_.size() > kPlaceOneByOne) {
    order = unit_article_order(s_->data, s_->fields);
  } else if (!moved_.empty()) {
    // Only the edited records can stand out of place: they are taken out and
    // put back where the stable sort would put them (key, then record number).
    std::erase_if(order, [&](std::uint32_t r) {
      return std::find(moved_.begin(), moved_.end(), r) != moved_.end();
    });
    const auto& f = s_->fields;
    auto key = [&](std::uint32_t r) {
      return text::unit_article_key(s_->data.raw(r, f.dv), s_->data.raw(r, f.code));
    };
    for (const auto r : moved_) {
      const std::string k = key(r);
      // upper_bound passes the searched value first, so a is always r and its key is computed
      // once, as k. Equal keys go by record number: record 5 lands between 3 and 8 when all three
      // share a key.
      const auto at =
          std::upper_bound(order.begin(), order.end(), r, [&](std::uint32_t a, std::uint32_t b) {
            const int c = k.compare(key(b));
            return c < 0 || (c == 0 && a < b);
          });
      order.insert(at, r);
    }
  }
  moved_.clear();
  order_stale_ = false;
}

// ---- boxes and labels ---------------------------------------------------------

std::string CheckCorrectModel::unit_box() const {
  return current_ ? grid_.cell_text(*current_, DataGrid::kUnitColumn) : std::string();
}

std::string CheckCorrectModel::article_box() const {
  return current_ ? grid_.cell_text(*current_, DataGrid::kArticleColumn) : std::string();
}

// Does nothing without a current record. Only an accepted text notes the record as moved, since a
// refused one leaves its key as it was.
void CheckCorrectModel::set_unit_box(std::string_view utf8) {
  if (current_ && grid_.set_cell(*current_, DataGrid::kUnitColumn, utf8, *ui_))
    codes_edited(*current_);
}

void CheckCorrectModel::set_article_box(std::string_view utf8) {
  if (current_ && grid_.set_cell(*current_, DataGrid::kArticleColumn, utf8, *ui_))
    codes_edited(*current_);
}

const char* CheckCorrectModel::article_label() const {
  return variant_of(s_->form).article_label;
}

char CheckCorrectModel::article_access_key() const {
  return variant_of(s_->form).article_key;
}

std::string CheckCorrectModel::duplicate_caption() const {
  return "Bản ghi lặp: trùng đơn vị và " + std::string(s_->form.key_word()) + " với bản ghi khác";
}

std::string CheckCorrectModel::rule_caption(int k) const {
  const std::string& entry = ctx_->rules.arqui_tac[static_cast<std::size_t>(k - 1)];
  const int hidden = s_->form.rule_hidden_prefix;
  // The hidden prefix is cut while the text is still TCVN3; in UTF-8 accented letters take several
  // bytes, and a byte count would fall elsewhere.
  return text::tcvn3_to_utf8(hidden == 0 ? std::string_view(entry)
                                         : shown_rule_text(entry, hidden));
}

// ---- view options and buttons -----------------------------------------------------

void CheckCorrectModel::choose_view(View option) {
  view_option_ = option;
  skip_shown_ = true;
  unskip_shown_ = option != View::Restricted;
  ctx_->hanche = option == View::Restricted;
  ctx_->ktlap = option == View::Duplicates;
  if (option == View::Restricted) skip_label_ = false;
  if (option == View::Duplicates) {
    // The duplicate pass takes the order as input, so the edited keys have to be in place before
    // it runs.
    rebuild_order();
    auto codes = duplicate_codes(s_->data, s_->order, s_->fields, s_->sobglap);
    codes.write(s_->data, s_->fields);
    codes_.assign(codes.size() + 1, 0);
    for (std::uint32_t r = 1; r <= codes.size(); ++r)
      codes_[r] = static_cast<std::int8_t>(codes[r]);
    if (s_->sobglap == 0) {
      ui_->message_box(listing::no_duplicate);
      // hanche is already off here, so clearing ktlap too turns the filter back to all errors
      // instead of leaving an empty grid.
      ctx_->ktlap = false;
      view_option_ = View::AllErrors;
    }
  }
  set_view();
  jump_to(view_.empty() ? std::nullopt : std::optional(view_.front()), false);
}

std::span<const CheckCorrectModel::ButtonText> CheckCorrectModel::buttons() const {
  return variant_of(s_->form).buttons;
}

std::span<const CheckCorrectModel::OptionText> CheckCorrectModel::view_options() const {
  return variant_of(s_->form).options;
}

bool CheckCorrectModel::button_shown(Button button) const {
  switch (button) {
    case Button::Leave:
      return leave_shown_;
    case Button::Skip:
      return skip_shown_;
    case Button::Unskip:
      return unskip_shown_;
    default:
      return true;
  }
}

void CheckCorrectModel::press(Button button) {
  switch (button) {
    case Button::Remove:
      return remove_current();
    case Button::Restore:
      return restore();
    case Button::Search:
      return open_search();
    case Button::Leave:
      return leave();
    case Button::Skip:
      return skip_with_reason();
    case Button::Save:
      return save();
    case Button::Unskip:
      return unskip_error();
    case Button::History:
      return show_history();
  }
}

// Works on the rows in view only, so its effect depends on the filter in force and on view_ not
// having been replaced yet.
void CheckCorrectModel::unmark_view() {
  for (const auto r : view_)
    if (s_->data.deleted(r)) s_->data.set_deleted(r, false);
}

void CheckCorrectModel::remove_current() {
  if (!current_) return;
  const auto r = *current_;
  // The old marks go before the new one is set; the other way round, the current record would lose
  // its own mark when it is in view. The method only marks and saves, and RemoveRecord tells how
  // the dialog ended.
  unmark_view();
  s_->data.set_deleted(r, true);
  save();
  close(Closing::RemoveRecord);
}

void CheckCorrectModel::restore() {
  s_->data.discard_all();
  refresh_codes();
  // Keys undone by the discard may belong to records that moved_ no longer lists, because an
  // earlier rebuild emptied it. Only a full sort is sure to put them back.
  order_stale_ = true;
  rebuild_order();
  set_view();
}

void CheckCorrectModel::open_search() {
  if (s_->data.record_count() == 0) return;
  // A search starts from nothing: a code left from the last one would be
  // searched for too, and find nothing.
  search_unit_.clear();
  search_article_.clear();
  search_shown_ = true;
  focus_ = Focus::SearchUnit;
}

// Moves the deletion marks out of the table into the exit list. With records 3 and 8 marked, the
// save goes out with both marks off, and the list receives 3 and 8.
void CheckCorrectModel::leave() {
  auto& data = s_->data;
  std::vector<std::uint32_t> marked;
  for (std::uint32_t r = 1; r <= data.record_count(); ++r)
    if (data.deleted(r)) {
      marked.push_back(r);
      data.set_deleted(r, false);
    }
  save();
  // Only once the save stands: the numbers must name the records as saved.
  write_exit_list(*ctx_, marked);
  ctx_->thoat = true;
  close(Closing::ExitButton);
}

// Changes the code and label but does not rebuild the view, so a record just skipped stays in the
// restricted grid until the next set_view.
void CheckCorrectModel::skip_error() {
  if (!current_) return;
  set_code(*current_, loi::after_skip(code(*current_)));
  skip_label_ = loi::has_skip_mark(code(*current_));
}

void CheckCorrectModel::save() {
  s_->data.save_all();
}

// Trimmed and lowered, so that "A1 " and "a1" find the same kept reason.
std::pair<std::string, std::string> CheckCorrectModel::reason_key() const {
  return {text::lower(text::trim(unit_box())), text::lower(text::trim(article_box()))};
}

// Dereferences current_ without a test, so callers check it first. The rules it reports are those
// flagged by the last row_check.
session::RecordState CheckCorrectModel::current_state() const {
  std::vector<std::string_view> rules;
  for (int k = 1; k <= static_cast<int>(rule_shown_.size()); ++k)
    if (rule_shown_[static_cast<std::size_t>(k - 1)])
      rules.push_back(shown_rule_text(ctx_->rules.arqui_tac[static_cast<std::size_t>(k - 1)],
                                      s_->form.rule_hidden_prefix));
  return record_state(s_->data, *current_, s_->fields.loi, rules);
}

std::string CheckCorrectModel::skip_reason_shown() const {
  if (!current_ || !skip_label_) return {};
  const auto it = reasons_.find(reason_key());
  return it == reasons_.end() ? std::string() : session::shown_reason(it->second, current_state());
}

void CheckCorrectModel::skip_with_reason() {
  if (!current_) return;
  SkipReasonModel ask;
  ui_->run_dialog(ask);
  if (!ask.accepted()) return;
  const auto key = reason_key();
  const auto state = current_state();
  // The reason is stored first; reasons_ and the skip mark follow only when that worked. After a
  // failure the record is as it was before the question.
  if (const Status kept = session::keep_skip_reason(*ctx_, ctx_->tepdulieu, key.first, key.second,
                                                    ask.text(), state);
      !kept) {
    ui_->stop_box(kept.error);
    return;
  }
  reasons_[key] = {ctx_->tepdulieu.str(), key.first,     key.second, ask.text(),
                   state.rules,           state.figures, {},         {}};
  skip_error();
}

void CheckCorrectModel::show_history() {
  if (!current_) return;
  auto viewer =
      entry::HistoryDialogModel::of_record(*ctx_, *ui_, ctx_->tepdulieu, unit_box(), article_box());
  ui_->run_dialog(viewer);
}

void CheckCorrectModel::unskip_error() {
  if (!current_) return;
  // A reason kept for the skip goes with it.
  if (const auto key = reason_key(); reasons_.contains(key)) {
    // Forgotten before the mark comes off: if that fails, the method ends with the reason and the
    // skip mark both still in place.
    if (const Status forgot =
            session::forget_skip_reason(*ctx_, ctx_->tepdulieu, key.first, key.second);
        !forgot) {
      ui_->stop_box(forgot.error);
      return;
    }
    reasons_.erase(key);
  }
  set_code(*current_, loi::after_unskip(code(*current_)));
  skip_label_ = false;
}

// ---- keys ---------------------------------------------------------------------------

void CheckCorrectModel::go_first() {
  // Passing true makes this count as a move between cells, so the record reached is judged and the
  // view rebuilt, unlike the jump after a search.
  if (!view_.empty()) jump_to(view_.front(), true);
}

void CheckCorrectModel::go_last() {
  if (!view_.empty()) jump_to(view_.back(), true);
}

void CheckCorrectModel::mark_deleted() {
  if (!current_) return;
  s_->data.set_deleted(*current_, true);
  deletion_label_ = true;
}

void CheckCorrectModel::unmark_deleted() {
  if (!current_) return;
  s_->data.set_deleted(*current_, false);
  deletion_label_ = false;
}

// ---- the search box ---------------------------------------------------------------------

const char* CheckCorrectModel::search_article_label() const {
  return variant_of(s_->form).search_article_label;
}

char CheckCorrectModel::search_article_access_key() const {
  return variant_of(s_->form).search_article_key;
}

void CheckCorrectModel::set_search_unit(std::string_view utf8) {
  search_unit_ = search_code(utf8, variant_of(s_->form).pads_search);
}

void CheckCorrectModel::set_search_article(std::string_view utf8) {
  search_article_ = search_code(utf8, variant_of(s_->form).pads_search);
}

// Looks through the rows in view from the top and stops at the first match, so a record hidden by
// the filter is not found. After a miss the box stays open and the cursor returns to its record,
// or to the first row when it had none.
void CheckCorrectModel::search() {
  const auto remembered = current_        ? current_
                          : view_.empty() ? std::nullopt
                                          : std::optional(view_.front());
  const std::string unit = lowered_bytes(search_unit_), article = lowered_bytes(search_article_);
  const bool by_unit = !text::trim(search_unit_).empty(),
             by_article = !text::trim(search_article_).empty();
  const auto& f = s_->fields;
  std::string dv, dl;
  std::optional<std::uint32_t> found;
  for (const auto r : view_) {
    const bool unit_equal = trimmed_lower(s_->data.raw(r, f.dv), dv) == unit;
    const bool article_equal = trimmed_lower(s_->data.raw(r, f.code), dl) == article;
    // One filled box is compared alone: unit "01" with an empty article finds the first row of
    // unit 01. With both filled, both must match; with both empty, only a record whose two codes
    // are blank does.
    const bool match = by_unit == by_article ? unit_equal && article_equal
                                             : (by_unit ? unit_equal : article_equal);
    if (match) {
      found = r;
      break;
    }
  }
  if (found) {
    search_shown_ = false;
    jump_to(found, false);
  } else {
    ui_->stop_box("Không có bản ghi này!");
    jump_to(remembered, false);
  }
}

void CheckCorrectModel::cancel_search() {
  search_shown_ = false;
  focus_ = Focus::Grid;
}

// ---- pages ----------------------------------------------------------------------------------

void CheckCorrectModel::enter_page_two() {
  // Runs while view_ still holds the rows of page one; a few lines on, it is replaced by every
  // record in key order.
  unmark_view();
  save();
  listing_.reset();
  focus_ = Focus::PageTwoExit;
  page_ = 2;
  if (view_ != s_->order) {
    view_ = s_->order;
    ++view_revision_;
  }
  row_.reset();
}

void CheckCorrectModel::back_to_page_one() {
  page_ = 1;
  leave_shown_ = !ctx_->hanche;
  ctx_->thoat = false;
  close(Closing::PageOneTab);
}

void CheckCorrectModel::print_listing(Listing which) {
  listing_ = which;
  // Edited keys go to their places before either kind of listing is made from the session.
  rebuild_order();
  if (which == Listing::Duplicates) {
    const bool written = write_duplicates_listing(*ctx_, *ui_, *s_);
    refresh_codes();
    save();
    if (written) show_listing(*ctx_, *ui_);
    return;
  }
  // The flag outlives this call, even a cancelled one: in_view filters by it, and back_to_page_one
  // decides from it whether the leave button shows.
  ctx_->hanche = which == Listing::Restricted;
  try {
    const auto progress = ui_->begin_progress(ctx_->ctbao);
    prgtaotbaoloi(*ctx_, *s_, rules_,
                  ctx_->hanche ? ListingScope::Restricted : ListingScope::AllErrors, *progress);
  } catch (const ui::Cancelled&) {
    // The listing stops; the codes were not touched and its table goes.
    ctx_->fs.erase(listing_path(*ctx_));
    return;
  }
  // The listing wrote codes to the table behind the mirror, so codes_ is read again before
  // anything filters by it.
  refresh_codes();
  // The listing brought every code up to date: kept, as the next run would.
  save();
  prgtruoc_xem_in_loi(*ctx_, *ui_, listing::no_error_of(s_->form));
}

void CheckCorrectModel::leave_page_two() {
  ctx_->thoat = true;
  close(Closing::PageTwoExit);
}

void CheckCorrectModel::close_box() {
  save();
  close(Closing::CloseBox);
}

// Keeps the exception for whoever ran the dialog. If a closing reason was already set, it stays
// and only fault_ is added.
void CheckCorrectModel::fail(std::exception_ptr fault) {
  fault_ = std::move(fault);
  close(Closing::Fault);
}

void CheckCorrectModel::close(Closing how) {
  // The first reason wins: a close box that follows the exit button still saves, but the result
  // remains ExitButton.
  if (closing_ == Closing::Open) closing_ = how;
}

}  // namespace th::checking
