/*
 * Keys records one at a time into the data file: the constructor appends the first, leaving a box
 * tests its text and writes its field, and press_next appends another. Writes go to record_, the
 * record being keyed, and move_focus then picks the next box, running the duplicate test on
 * arrival at column 1. Codes are held as UTF-8 in the box texts but as TCVN3 in the table and the
 * code lists, so they are converted before they are compared. Once press_exit has set closed_ and
 * closed the table, leaving a box does nothing.
 */
#include "entry/article_entry_model.h"

#include <algorithm>

#include "entry/history_dialog_model.h"
#include "platform/text/tcvn3.h"
#include "platform/text/xbase_text.h"
#include "tables/open_table.h"

namespace th::entry {

namespace {

std::string trimmed_lower(std::string_view s) {
  return text::lower(text::trim(s));
}

// The codes of one field in stored order, trimmed and, for articles, lower-cased.
std::vector<std::string> codes_of(const dbf::Table& table, std::string_view field, bool lowered) {
  // Record numbers start at 1, and records marked for deletion are included. The result owns its
  // strings, so it can outlive the table it was read from.
  const int f = table.field(field);
  std::vector<std::string> out;
  out.reserve(table.record_count());
  for (std::uint32_t r = 1; r <= table.record_count(); ++r) {
    const std::string_view code = text::trim(table.raw(r, f));
    out.push_back(lowered ? text::lower(code) : std::string(code));
  }
  return out;
}

bool contains(const std::vector<std::string>& codes, std::string_view code) {
  return std::find(codes.begin(), codes.end(), code) != codes.end();
}

}  // namespace

ArticleEntryModel::ArticleEntryModel(session::Context& ctx, ui::Ui& ui)
    : ctx_(ctx),
      ui_(ui),
      form_(entry_form(ctx)),
      data_(tables::open_table_or_throw(ctx.fs, ctx.tepdulieu)) {
  {
    // The two lists are read once into memory; their tables go out of scope with this block, while
    // data_ stays open for the whole entry.
    const auto units = tables::open_table_or_throw(ctx.fs, ctx.paths.tepmotdv, dbf::Mode::ReadOnly);
    unit_rows_ = LookupRows(units, "dv");
    unit_codes_ = codes_of(units, "dv", false);
    const auto articles = tables::open_table_or_throw(ctx.fs, form_.key_list, dbf::Mode::ReadOnly);
    article_rows_ = LookupRows(articles, form_.key_list_field);
    article_codes_ = codes_of(articles, form_.key_list_field, true);
  }
  dv_ = data_.field("dv");
  dl_ = data_.field(form_.key_field);
  // A column is shown when the form reaches it and the file has its field: with form_.columns at
  // 10, c11 to c34 get -1 here whatever the file holds.
  for (int n = 1; n <= kColumns; ++n)
    column_fields_[n - 1] = n <= form_.columns ? data_.field_index("c" + std::to_string(n)) : -1;
  previous_label_ = form_.previous_first;
  append_record();
  focus_ = Focus::article();
}

int ArticleEntryModel::column_width(int n) const {
  if (!column_shown(n)) return 0;
  return data_.fields()[static_cast<std::size_t>(column_fields_[n - 1])].length;
}

// An empty text passes both tests, so a box can be cleared. The width test counts characters,
// leading zeros included: in a field of 3, "0012" is refused. An n outside 1 to 34 throws from
// at().
bool ArticleEntryModel::set_column_text(int n, std::string text) {
  std::string& box = columns_.at(n - 1);
  if (text.find_first_not_of("0123456789") != std::string::npos) {
    ui_.wait_message(kNotFigure);
    return false;
  }
  if (column_shown(n) && static_cast<int>(text.size()) > column_width(n)) {
    ui_.wait_message(kTooWide);
    return false;
  }
  box = std::move(text);
  return true;
}

// The new record gets the office's unit code at once, in the field and in the box alike.
// previous_article_ is left untouched, because press_next still needs it for its label.
void ArticleEntryModel::append_record() {
  record_ = data_.append_blank();
  data_.set_text(record_, dv_, text::tcvn3(ctx_.madv));
  unit_text_ = ctx_.madv;
  article_text_.clear();
  for (auto& c : columns_) c.clear();
}

// Closing the lookup without a choice brings the message and the lookup back. Callers therefore
// get nullopt just when the list is empty, which keeps this loop from running forever.
std::optional<std::string> ArticleEntryModel::look_up(const char* message, const LookupRows& rows) {
  for (;;) {
    ui_.wait_message(message);
    if (rows.empty()) return std::nullopt;
    if (auto code = tracuu(ctx_, ui_, rows)) return code;
  }
}

void ArticleEntryModel::store_article(const std::string& code) {
  data_.set_text(record_, dl_, code);
  article_text_ = text::tcvn3_to_utf8(code);
}

void ArticleEntryModel::store_unit(const std::string& code) {
  data_.set_text(record_, dv_, code);
  unit_text_ = text::tcvn3_to_utf8(code);
}

// In the line entry "5" becomes "05", while "12" and an empty box stay as they are.
std::string ArticleEntryModel::entered(std::string_view box) const {
  std::string code(text::trim(box));
  if (form_.by_line && code.size() == 1) code.insert(0, "0");
  return code;
}

void ArticleEntryModel::leave_unit_box(Key) {
  if (closed_) return;
  const std::string code = entered(unit_text_);
  // The line entry shows the code with its leading "0" before the search.
  if (form_.by_line) unit_text_ = code;
  const auto bytes = text::utf8_to_tcvn3(code);
  // A code whose numeric value is 0, such as letters or "00", goes to the lookup even if the list
  // holds it.
  const bool numeric = text::numeric_value(code) != 0;
  const bool found = numeric && bytes && contains(unit_codes_, bytes.value());
  if (found) {
    // The padding may have changed the code, so the line entry writes it back. In the other forms
    // the box text comes from append_record or store_unit, which have already written dv.
    if (form_.by_line) store_unit(bytes.value());
  } else if (const auto chosen = look_up(kNoUnit, unit_rows_)) {
    store_unit(form_.by_line && !numeric ? text::lower(*chosen) : *chosen);
  } else if (bytes) {
    // Nothing to choose from: the code stays for the checks to flag.
    data_.set_text(record_, dv_, bytes.value());
  }
  move_focus(Focus::article());
}

void ArticleEntryModel::leave_article_box(Key last_key) {
  if (closed_) return;
  const std::string entered = this->entered(text::lower(article_text_));
  const auto bytes = text::utf8_to_tcvn3(entered);
  // Left by anything but Enter, a code without a leading number goes
  // straight to the lookup.
  const bool searched = last_key == Key::Enter || text::numeric_value(entered) != 0;
  if (searched && bytes && contains(article_codes_, bytes.value())) {
    store_article(bytes.value());
  } else if (const auto chosen = look_up(kNoArticle, article_rows_)) {
    store_article(text::lower(*chosen));
  } else if (bytes) {
    // Nothing to choose from: the box keeps what was keyed, so that the user
    // can leave; the checks flag the code later.
    data_.set_text(record_, dl_, bytes.value());
  } else {
    ui_.wait_message(bytes.error());
  }
  // Taken after the test, so the label of the next record shows the code as chosen or lower-cased
  // by storing, not the raw keying.
  previous_article_ = article_text_;
  if (last_key == Key::Enter || last_key == Key::Tab)
    move_focus(neighbour(Focus::article(), true));
  else if (last_key == Key::BackTab)
    move_focus(neighbour(Focus::article(), false));
}

void ArticleEntryModel::leave_column(int n, Key key) {
  if (closed_ || !column_shown(n)) return;
  std::string& box = columns_[n - 1];
  const int field = column_fields_[n - 1];
  try {
    data_.set_number(record_, field, static_cast<double>(text::numeric_value(box)));
    // An empty box stores 0 but stays empty; "007" is shown again as "7".
    if (!text::trim(box).empty()) box = std::to_string(text::numeric_value(box));
  } catch (const dbf::Error&) {
    // Never a cut figure: the field keeps what it held.
    ui_.wait_message(kTooWide);
    const double stored = data_.number(record_, field);
    box = stored == 0 ? std::string() : std::to_string(static_cast<std::int64_t>(stored));
  }
  // With Key::Other the caller decides where the focus goes, as focus_box and press_next do.
  if (key == Key::Other) return;
  move_focus(neighbour(Focus::column_box(n), key != Key::BackTab));
}

void ArticleEntryModel::leave_button(Key key) {
  if (closed_ || key == Key::Other) return;
  move_focus(neighbour(focus_, key != Key::BackTab));
}

Focus ArticleEntryModel::neighbour(Focus from, bool forward) const {
  // The tab order: unit box, article box, the shown columns, the two buttons.
  std::vector<Focus> order{Focus::unit(), Focus::article()};
  for (int n = 1; n <= kColumns; ++n)
    if (column_shown(n)) order.push_back(Focus::column_box(n));
  order.push_back({Focus::Box::NextButton, 0});
  order.push_back({Focus::Box::ExitButton, 0});
  const auto it = std::find(order.begin(), order.end(), from);
  const auto i = static_cast<std::size_t>(it == order.end() ? 0 : it - order.begin());
  const std::size_t size = order.size();
  // Wraps at both ends. With three columns shown there are 7 places: forward from the exit button
  // (6 + 1) % 7 gives 0, the unit box; back from the unit box (0 + 7 - 1) % 7 gives 6. Adding size
  // first keeps the unsigned index from going below zero.
  return order[forward ? (i + 1) % size : (i + size - 1) % size];
}

void ArticleEntryModel::move_focus(Focus target) {
  focus_ = target;
  if (target == Focus::column_box(1)) focus_column1();
}

void ArticleEntryModel::focus_box(Focus target) {
  if (closed_ || target == focus_) return;
  const Focus from = focus_;
  // leave_unit_box moves the focus itself, whereas the other boxes left with Key::Other stay put,
  // hence the test on from below.
  leave_focused();
  // Leaving the unit box always leads to the article box.
  if (from.box != Focus::Box::Unit) move_focus(target);
}

void ArticleEntryModel::focus_column1() {
  focus_ = Focus::column_box(1);
  if (!repeated()) return;
  focus_ = Focus::unit();
  ui_.beep();
  ui_.beep();
  ui_.wait_message(kRepeated);
}

// The record being keyed normally matches itself, its codes being stored already, so the first
// match decides. Keying record 9, an earlier match at record 4 gives true; if 9 is the first
// match, the result is false.
bool ArticleEntryModel::repeated() const {
  const auto unit = text::utf8_to_tcvn3(trimmed_lower(unit_text_));
  const auto article = text::utf8_to_tcvn3(trimmed_lower(article_text_));
  if (!unit || !article) return false;
  // The first record with the same unit and article, marked for deletion or
  // not; it repeats when it is not the one being keyed.
  for (std::uint32_t r = 1; r <= data_.record_count(); ++r)
    if (trimmed_lower(data_.raw(r, dv_)) == unit.value() &&
        trimmed_lower(data_.raw(r, dl_)) == article.value())
      return r != record_;
  return false;
}

void ArticleEntryModel::leave_focused() {
  switch (focus_.box) {
    case Focus::Box::Unit:
      leave_unit_box(Key::Other);
      break;
    case Focus::Box::Article:
      leave_article_box(Key::Other);
      break;
    case Focus::Box::Column:
      leave_column(focus_.column, Key::Other);
      break;
    case Focus::Box::NextButton:
    case Focus::Box::ExitButton:
      break;
  }
}

void ArticleEntryModel::press_next() {
  if (closed_) return;
  // Must come before append_record, which moves record_ on and clears the boxes: the last figure
  // would otherwise be lost.
  leave_focused();
  append_record();
  previous_label_ = form_.previous_prefix + previous_article_;
  move_focus(Focus::article());
  ui_.beep();
}

void ArticleEntryModel::press_exit() {
  if (closed_) return;
  // The box is left before closed_ is set and the table closed, since the leave methods return
  // early once closed_ is true and write to data_.
  leave_focused();
  closed_ = true;
  data_.close();
}

void ArticleEntryModel::show_history() {
  // Searches by the texts now in the boxes, which may include an article code not yet tested or
  // stored.
  auto viewer = HistoryDialogModel::of_record(ctx_, ui_, ctx_.tepdulieu, unit_text_, article_text_);
  ui_.run_dialog(viewer);
}

bool ArticleEntryModel::bound_key(char key) {
  switch (key) {
    case '+':
      press_next();
      return true;
    case '-':
      press_exit();
      return true;
    case '/':
      // Reported as handled although nothing is done, unlike the false given for unbound
      // characters.
      return true;
    default:
      return false;
  }
}

}  // namespace th::entry
