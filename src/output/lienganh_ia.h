#pragma once
// Phần IA of the inter-agency report, drawn up with the investigation body:
// 41 rows of two figures (cases, accused persons) taken from the grand totals
// of forms 01A and 01B and from three lines of form 01C, in a one-record
// table of 82 fields c1 ... c82. Cells that do not apply hold "******".
#include <array>
#include <cstdint>
#include <filesystem>
#include <map>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "platform/dbf/table.h"
#include "platform/ui/ui.h"
#include "session/context.h"

namespace th::output {

/// Number of fields of the Phần IA table and of its rows.
inline constexpr int kPartIAFields = 82, kPartIARows = 41;
/// The text of a cell that does not apply.
inline constexpr const char* kNotApplicable = "******";

/// Sums of c1 ... c34 over the records of a 01A or 01B file whose article
/// the article list knows; nothing for a missing file.
using FormSums = std::optional<std::vector<std::int64_t>>;
/// Sums of c1 by trimmed line number over the records of a 01C file whose
/// line the line list knows; nothing for a missing file.
using LineSums = std::optional<std::map<std::string, std::int64_t, std::less<>>>;

/// Field n (1 to 82) holds "******" instead of a figure.
bool part_ia_text_field(int n);

/// The 82 figures of Phần IA, field n at index n-1 (0 in the "******" cells):
/// a missing file gives zeros to its part.
std::array<std::int64_t, kPartIAFields> part_ia_figures(const FormSums& a, const FormSums& b,
                                                        const LineSums& c);

/// Sums of figures c1 ... c<figures> over the records of data whose trimmed
/// article code is a trimmed code DL of the article list dl (deletion marks
/// and error codes are not consulted).
std::vector<std::int64_t> listed_article_sums(const dbf::Table& data, const dbf::Table& dl,
                                              int figures);

/// Sums of c1 of a 01C file by trimmed line number, for the lines that the
/// line list dong_1c knows.
std::map<std::string, std::int64_t, std::less<>> line_c1_sums(const dbf::Table& data,
                                                              const dbf::Table& dong_1c);

/// One row of the Phần IA export LN1A_Ex.dbf.
struct PartIARow {
  int sott;
  std::int64_t vu, bican;  ///< cases and persons, 0 for a "******" cell
};

/// The 41 rows of the export from the one record of the Phần IA table.
std::vector<PartIARow> part_ia_rows(const dbf::Table& cot);

/// ln1a: builds the Phần IA table from the 01A, 01B and 01C files of the
/// period and opens the Phần IA dialog on layout LN1A; its export writes
/// LN1A_Ex to BLN1AH.xls. The tables it made are erased when it is left.
void ln1a(session::Context& ctx, ui::Ui& ui, std::string_view level);

/// "4.1. Phần IA: Liên ngành Korvanta-CQĐT": the working files at the
/// district level, then ln1a.
void baocao_lienganh_ia(session::Context& ctx, ui::Ui& ui);

}  // namespace th::output
