#pragma once
// Phần IIIA of the inter-agency report, drawn up with the investigation body
// and the court: 15 rows, one per chapter of the criminal articles (11 to 20,
// 21a, 21b, 22 to 24), of eight chapter totals taken from forms 01A, 01B and
// the court's form 4A.
#include <array>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "platform/ui/ui.h"
#include "session/context.h"

namespace th::output {

/// Number of rows and columns of Phần IIIA.
inline constexpr int kPartIIIARows = 15, kPartIIIAColumns = 8;

/// The row (1 to 15) of a chapter by the first three characters of its
/// trimmed name: "11-" row 1 ... "20 " row 10, "21a" 11, "21b" 12, "22" 13,
/// "23" 14, "24" 15 (letters without regard to case); nothing for another.
std::optional<int> chapter_row(std::string_view chapter_name);

/// ln3a: the chapter totals of the 01A and 01B files of the period and, after
/// the 4A import, of the 4A file, in LN3A_Ex.dbf of the current form's data
/// directory, shown in the A4 dialog on layout LN3A and exported to
/// BLN3AH.xls. Chapters whose name gives no row are told in one message.
void ln3a(session::Context& ctx, ui::Ui& ui, std::string_view level);

/// "4.2. Phần IIIA: Liên ngành CQĐT-Korvanta-TA": the working files at the
/// district level, then ln3a.
void baocao_lienganh_iiia(session::Context& ctx, ui::Ui& ui);

}  // namespace th::output
