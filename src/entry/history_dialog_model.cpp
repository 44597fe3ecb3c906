/*
 * Runs the dialog over the change history: the typed filters are checked and turned into one
 * query, and the entries read are kept for the grid and the output. press_filter is the only step
 * that fills the rows, and it runs on construction, so the dialog has its list from the start.
 * press_output hands on the rows of the last successful read, not a new query.
 */
#include "entry/history_dialog_model.h"

#include <regex>

#include "platform/text/xbase_text.h"
#include "session/change_history.h"
#include "tables/data_file.h"

namespace th::entry {

namespace {

// Tests the shape only, not the calendar. An empty text passes, which leaves that end of the span
// open.
bool is_day(const std::string& text) {
  static const std::regex day(R"(\d{4}-\d\d-\d\d)");
  return text.empty() || std::regex_match(text, day);
}

std::string trimmed(const std::string& s) {
  return std::string(text::trim(s));
}

}  // namespace

HistoryDialogModel::HistoryDialogModel(const session::Context& ctx, ui::Ui& ui, Output output)
    : ctx_(ctx), ui_(ui), output_(std::move(output)) {
  press_filter();
}

HistoryDialogModel HistoryDialogModel::of_record(const session::Context& ctx, ui::Ui& ui,
                                                 const session::LogicalPath& table,
                                                 const std::string& unit, const std::string& key) {
  // The constructor has already read once without the record's table and codes, so the filter is
  // pressed again after they are set. The empty output makes press_output do nothing here.
  HistoryDialogModel model(ctx, ui, {});
  model.record_table_ = table;
  model.filters_.unit = trimmed(unit);
  model.filters_.key = trimmed(key);
  model.press_filter();
  return model;
}

std::string HistoryDialogModel::caption() const {
  if (record_table_.empty()) return "Lịch sử sửa đổi";
  return "Lịch sử sửa đổi - bản ghi " + filters_.unit + " / " + filters_.key;
}

void HistoryDialogModel::press_filter() {
  // Works on trimmed copies; what the user typed stays in filters_. Any refusal below returns
  // before rows_ is assigned, so the former list stays.
  const Filters f{trimmed(filters_.form),  trimmed(filters_.month),  trimmed(filters_.year),
                  trimmed(filters_.unit),  trimmed(filters_.key),    trimmed(filters_.since),
                  trimmed(filters_.until), trimmed(filters_.command)};
  history::Filter query;
  query.table = record_table_.str();
  if (!f.form.empty()) {
    const auto prefix = session::form_tables(f.form);
    if (!prefix) {
      ui_.stop_box("Không có mẫu biểu " + f.form + "!");
      return;
    }
    query.table_prefix = *prefix;
  }
  // A month alone is refused, because the year is needed as soon as either is given.
  if (!f.month.empty() || !f.year.empty()) {
    // The period is in the data file's name: H01A0609.F05 for June 2009.
    if (f.year.size() != 4 || text::numeric_value(f.year) == 0) {
      ui_.stop_box("Năm của kỳ thống kê phải có 4 chữ số!");
      return;
    }
    // June 2009 gives "0609.F"; 2009 without a month gives "09.F", which fits the names of every
    // month of that year. The four-character check above keeps substr(2) in range.
    query.table_part =
        (f.month.empty() ? "" : tables::month_part(f.month)) + f.year.substr(2) + ".F";
  }
  if (!is_day(f.since) || !is_day(f.until)) {
    ui_.stop_box("Ngày phải viết dạng năm-tháng-ngày, ví dụ 2009-06-30!");
    return;
  }
  query.unit = f.unit;
  query.key = f.key;
  query.since = f.since;
  query.until = f.until;
  query.command = f.command;
  auto read = session::read_history(ctx_, query);
  if (!read) {
    ui_.stop_box(read.error());
    return;
  }
  rows_ = std::move(read).value();
}

void HistoryDialogModel::press_output() {
  if (!output_) return;
  if (rows_.empty()) {
    ui_.stop_box("Không có mục nào trong lịch sử sửa đổi để in!");
    return;
  }
  output_(rows_);
}

// The grid puts what changed first and who changed it last; the CSV of the
// verb keeps its own order.
const std::vector<std::string>& HistoryDialogModel::column_captions() {
  // The order must stay that of row_texts, which fills the same twelve columns by position.
  static const std::vector<std::string> captions = {
      "Thời gian",   "Lệnh",    "Đơn vị", "Điều luật / Dòng", "Trường", "Giá trị cũ",
      "Giá trị mới", "Bản ghi", "Bảng",   "Tài khoản",        "Máy",    "Đơn vị nhập"};
  return captions;
}

std::vector<std::string> HistoryDialogModel::row_texts(const history::Entry& e) {
  // A record number of 0 is shown as an empty cell.
  return {e.time,      session::shown_command(e),
          e.unit,      e.key,
          e.field,     e.old_value,
          e.new_value, e.recno ? std::to_string(e.recno) : std::string(),
          e.table,     e.account,
          e.machine,   e.office};
}

}  // namespace th::entry
