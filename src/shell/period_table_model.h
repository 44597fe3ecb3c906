#pragma once
// The period table dialog "frmcapnhatkyhantk": one period of the working copy
// of KyThongKe.dbf at a time, in ascending numeric value of Ky_Thang, edited
// in place. The navigation follows the table's own record pointer: ">" may go
// one step past the last period (empty boxes), "<" from the first period marks
// the beginning before it complains.
#include <array>
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "platform/dbf/table.h"
#include "platform/ui/ui.h"
#include "session/context.h"

namespace th::shell {

class PeriodTableModel : public ui::DialogModel {
 public:
  /// The five boxes, in the order of the dialog.
  enum Box { KyThang, TuNgay, TuThang, DenNgay, DenThang };
  static constexpr int kBoxes = 5;

  /// Opens the working copy of the period table at its first period. Throws
  /// dbf::Error naming the table when it cannot be read.
  PeriodTableModel(session::Context& ctx, ui::Ui& ui);
  std::string dialog_name() const override { return "frmcapnhatkyhantk"; }

  /// The text of a box for the period shown (untrimmed, decoded); empty past the last period.
  std::string box_text(Box box) const;
  /// The width of a box's field, the most characters it takes.
  int box_width(Box box) const { return table_.fields()[fields_[box]].length; }
  /// False past the last period, where there is no period to edit.
  bool editable() const { return shown_ < order_.size(); }
  /// Writes the box's text to its field of the period shown at once. Past the
  /// last period nothing is written: the status line says why, with a beep.
  void edit(Box box, const std::string& utf8);
  /// The status line: why the last edit was not kept; empty after a move.
  const std::string& status() const { return status_; }
  /// The status after an edit typed past the last period.
  static constexpr const char* kNotKept =
      "Không ghi: đã quá kỳ hạn cuối cùng, bảng không thêm kỳ hạn mới (bấm < để về kỳ hạn cuối).";

  /// ">": the next period, or the empty position past the last; a stop box past it.
  void press_next();
  /// "<": the previous period; at the first, marks the beginning; a stop box once marked.
  void press_previous();
  /// "Ghi lại, Thoát": closes the dialog and the table.
  void press_save_exit();
  bool closed() const { return closed_; }

  /// Set by the buttons ">" and "<": the focus goes back to the Ky_Thang box.
  bool take_focus_request();

 private:
  ui::Ui& ui_;
  dbf::Table table_;
  std::array<int, kBoxes> fields_{};
  std::vector<std::uint32_t> order_;  // record numbers by numeric Ky_Thang
  std::size_t shown_ = 0;             // index into order_; order_.size() past the last
  bool at_beginning_ = false;         // "<" from the first period has been pressed
  bool focus_request_ = false;
  bool closed_ = false;
  std::string status_;
};

/// "1. Cập nhật kỳ hạn thống kê": sobieu "*", then the period table dialog,
/// opening with a wait message that edits count from the next start-up.
void capnhat_kythongke(session::Context& ctx, ui::Ui& ui);

}  // namespace th::shell
