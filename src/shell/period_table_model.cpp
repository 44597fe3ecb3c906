/*
 * Steps through the period table by an index of record numbers and writes each edit straight to
 * the record shown. The constructor opens the table and builds the index; reading, editing and
 * moving all go through the position shown_, which may equal the size of the index and then stands
 * for no record.
 */
#include "shell/period_table_model.h"

#include <utility>

#include "platform/text/tcvn3.h"
#include "platform/text/xbase_text.h"
#include "tables/open_table.h"

namespace th::shell {

namespace {

constexpr std::array<const char*, PeriodTableModel::kBoxes> kFieldNames{
    "Ky_Thang", "Tu_Ngay", "Tu_Thang", "Den_Ngay", "Den_Thang"};

}  // namespace

PeriodTableModel::PeriodTableModel(session::Context& ctx, ui::Ui& ui)
    : ui_(ui), table_(tables::open_table_or_throw(ctx.fs, ctx.paths.tepkythongke)) {
  for (int b = 0; b < kBoxes; ++b) fields_[b] = table_.field(kFieldNames[b]);
  // Sorted only here: an edited Ky_Thang does not move its period while the dialog is open.
  order_ = text::numeric_order(
      table_.record_count(), [&](std::uint32_t i) { return table_.raw(i + 1, fields_[KyThang]); });
  // The sort counts from 0 and the table from 1, so index 2 becomes record 3.
  for (auto& r : order_) ++r;
  // An empty table stands at its beginning and past its end at once.
  at_beginning_ = order_.empty();
}

std::string PeriodTableModel::box_text(Box box) const {
  if (!editable()) return {};
  return text::tcvn3_to_utf8(table_.raw(order_[shown_], fields_[box]));
}

void PeriodTableModel::edit(Box box, const std::string& utf8) {
  // The dialog neither adds nor removes periods: an edit of the empty
  // position past the last would have no record to go to.
  if (!editable()) {
    status_ = kNotKept;
    ui_.beep();
    return;
  }
  auto bytes = text::utf8_to_tcvn3(utf8);
  if (!bytes) {
    ui_.stop_box(bytes.error());
    return;
  }
  table_.set_text(order_[shown_], fields_[box], *bytes);
}

void PeriodTableModel::press_next() {
  status_.clear();
  if (shown_ >= order_.size()) {
    ui_.stop_box("Đã quá bản ghi cuối cùng!");
  } else {
    ++shown_;
    at_beginning_ = false;
  }
  focus_request_ = true;
}

void PeriodTableModel::press_previous() {
  status_.clear();
  // From the second period, the first press shows the first, the next sets the mark and the third
  // complains.
  if (at_beginning_)
    ui_.stop_box("Đang ở bản ghi đầu tiên!");
  else if (shown_ == 0)
    at_beginning_ = true;
  else
    --shown_;
  focus_request_ = true;
}

void PeriodTableModel::press_save_exit() {
  closed_ = true;
  table_.close();
}

bool PeriodTableModel::take_focus_request() {
  return std::exchange(focus_request_, false);
}

void capnhat_kythongke(session::Context& ctx, ui::Ui& ui) {
  ctx.sobieu = "*";
  PeriodTableModel dialog(ctx, ui);
  ui.wait_message("Giá trị cập nhật mới chỉ có tác dụng sau khi khởi động lại chương trình!", 2);
  ui.run_dialog(dialog);
  // Closes the table if the dialog ended without doing so.
  if (!dialog.closed()) dialog.press_save_exit();
}

}  // namespace th::shell
