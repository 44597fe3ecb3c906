#pragma once
// Form 01C's general report: the figures of a 01C data file added up per line
// of the form, each line named from the line table Dong_1C.dbf, every regular
// line (01 to 39 and 25a) present even when no unit reported it.
#include <cstdint>
#include <filesystem>
#include <string>
#include <vector>

#include "output/grouped_totals.h"
#include "platform/dbf/table.h"
#include "platform/ui/ui.h"
#include "session/context.h"

namespace th::output {

/// The lines that always have a row: 00 to 39 (two digits) and 25a; 00 only
/// when the line table lists it.
const std::vector<std::string>& filler_lines();

/// The totals of one line.
struct LineTotal {
  std::string line;         ///< the trimmed line number (TCVN3 bytes)
  std::string unit;         ///< the unit code of one of its records ("01" for a filler alone)
  std::uint32_t entry = 0;  ///< its record in the line table
  std::vector<std::int64_t> sums;  ///< c1 ... c10
};

/// Sums of c1 ... c10 per line of data: every record (error codes and
/// deletion marks not consulted) whose trimmed sttdong is, as a whole text,
/// the trimmed sttdong of an entry of lines (the first entry of a number
/// names it; 25 and 25a are two lines), and a zero row for every filler line
/// the table lists; in ascending order of line number.
std::vector<LineTotal> line_totals(const dbf::Table& data, const dbf::Table& lines);

/// The result table at cot: DV, STTDong, ten, TT, c1 ... c10, one record per
/// line_totals entry in the same order; gives it open.
dbf::Table build_line_totals(const dbf::Table& data, const dbf::Table& lines,
                             const std::filesystem::path& cot);

/// cong_inbieu1trang: the unit count, Cot.dbf from the current 01C data file,
/// ordered by the numeric value of TT, in the A4 output dialog with the layout
/// B1C_Chung and the label "Biểu 1C"; afterwards Cot.dbf and Tam.dbf erased.
void cong_inbieu1trang(session::Context& ctx, ui::Ui& ui);

/// The pad "2. In biểu tổng hợp chung, tạo tệp Excel" of main01c: working
/// files of 01C at district level; a missing data file gives "Không có tệp "
/// + path + "!" and nothing else; otherwise cong_inbieu1trang.
void tonghop_chung_01c(session::Context& ctx, ui::Ui& ui);

}  // namespace th::output
