#pragma once
// The columns of a data file that the grids of the check commands show and
// edit: the unit, the article and the figures of the form. Cells are read and
// written as Unicode text; the table keeps TCVN3 bytes and numbers.
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "platform/dbf/table.h"
#include "platform/ui/ui.h"

namespace th::checking {

/// Figure columns of a form's grid: 34 for 01A and 01B, 10 for 01C, 19 for 07, 22 for 09.
int figure_columns(std::string_view sobieu);

/// What a grid shows besides the unit: the second code and the figures.
struct GridColumns {
  int figures = 34;                        ///< c1 ... cN
  std::string code_field = "dl";           ///< the article, or sttdong
  std::string code_caption = "Điều luật";  ///< its heading
  /// The grid of a form (trimmed form number): form 01C shows sttdong
  /// "STTDòng"; a number that is no form shows 01A's.
  static GridColumns of_form(std::string_view sobieu);
};

/// dv "Đơn vị", dl "Điều luật" (or sttdong "STTDòng"), then c1 "Cột 1" to cN "Cột N".
class DataGrid {
 public:
  /// Grid column of the unit code and of the article code (or line number).
  static constexpr int kUnitColumn = 0, kArticleColumn = 1;

  /// The columns over data; a missing field throws dbf::Error naming the table.
  DataGrid(dbf::Table& data, const GridColumns& columns);

  int column_count() const { return static_cast<int>(fields_.size()); }
  /// The heading of a column.
  const std::string& caption(int column) const { return captions_[column]; }
  /// The field index of a column in the data file.
  int field(int column) const { return fields_[column]; }
  /// True for the figure columns.
  bool numeric(int column) const { return column > kArticleColumn; }

  /// The cell as shown: a code decoded and trimmed at the right, a figure
  /// as its digits.
  std::string cell_text(std::uint32_t recno, int column) const;
  /// Why what the user typed cannot go into a cell of the column, in words
  /// for the person; nothing when it can. A figure is what the entry dialog
  /// takes: digits only (blank counts 0), as many as the field holds; a code
  /// may not be longer than its field.
  std::optional<std::string> cell_problem(int column, std::string_view utf8) const;
  /// Writes a cell from what the user typed: a code encoded to TCVN3, a
  /// figure parsed. Text with a cell_problem beeps and changes nothing; a
  /// character TCVN3 lacks is reported. False when nothing was written.
  bool set_cell(std::uint32_t recno, int column, std::string_view utf8, ui::Ui& ui);

 private:
  dbf::Table* data_;
  std::vector<int> fields_;
  std::vector<std::string> captions_;
};

/// What a grid says after a refused cell, beside the reason: how to get the old value back.
inline constexpr const char* kRestoreHint = "Esc: trả lại giá trị cũ.";

/// The unit cell's leading "0": a one-character code (or none) gets "0" in
/// front; nothing when the code stays as it is.
std::optional<std::string> unit_with_leading_zero(std::string_view stored);

}  // namespace th::checking
