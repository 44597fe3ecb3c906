#pragma once
// The browse window of "2. Hiệu chỉnh bản ghi lặp" and "3. Hiệu chỉnh mọi
// bản ghi": an editable table of the unit, the article (form 01C: the line)
// and the figures of a data file, the two codes held at the left. Edits and
// deletion marks go straight into the file.
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "checking/data_grid.h"
#include "platform/dbf/table.h"
#include "platform/ui/ui.h"

namespace th::checking {

/// The model of the browse window.
class BrowseModel : public ui::DialogModel {
 public:
  /// Columns held at the left while the others scroll.
  static constexpr int kFrozenColumns = 2;

  /// Shows rows (record numbers of data, in order) in the columns given.
  BrowseModel(dbf::Table& data, std::vector<std::uint32_t> rows, const GridColumns& columns,
              std::string title, ui::Ui& ui);

  std::string dialog_name() const override { return "browse_kt"; }
  /// The window title.
  const std::string& title() const { return title_; }
  const DataGrid& grid() const { return grid_; }
  std::size_t row_count() const { return rows_.size(); }
  std::uint32_t record_at(std::size_t row) const { return rows_[row]; }
  std::string cell_text(std::size_t row, int column) const {
    return grid_.cell_text(rows_[row], column);
  }
  /// Why a typed text cannot go into a cell of the column; nothing when it can.
  std::optional<std::string> cell_problem(int column, std::string_view utf8) const {
    return grid_.cell_problem(column, utf8);
  }
  /// The user's edit of a cell, written to the file; false when nothing was written.
  bool set_cell(std::size_t row, int column, std::string_view utf8) {
    return grid_.set_cell(rows_[row], column, utf8, *ui_);
  }
  bool row_deleted(std::size_t row) const { return data_->deleted(rows_[row]); }
  /// The hint line of the window: how to edit, mark and leave.
  static constexpr const char* kHint =
      "Gõ số vào ô để sửa, Enter để ghi  ·  Ctrl+T (hoặc nhấn đầu dòng): đánh dấu xóa / bỏ "
      "dấu xóa  ·  Ctrl+Tab: ra khỏi lưới  ·  Esc: lưu và thoát";
  /// Marks the row's record for deletion, or takes the mark off.
  void set_deleted(std::size_t row, bool deleted) { data_->set_deleted(rows_[row], deleted); }

 private:
  dbf::Table* data_;
  std::vector<std::uint32_t> rows_;
  DataGrid grid_;
  std::string title_;
  ui::Ui* ui_;
};

}  // namespace th::checking
