#pragma once
// Totals by article of law: one result record per article of the data file
// that the article list knows, named and numbered from it.
#include <filesystem>

#include "output/grouped_totals.h"
#include "platform/dbf/table.h"
#include "platform/ui/ui.h"
#include "session/context.h"

namespace th::output {

/// Builds the result table at cot from data and the article list dl: fields
/// DV, dl, ten_dl, TT, c1 ... c<figures>, one record per stored article code
/// whose trimmed text is a code of dl, in ascending order of that code.
/// after_block follows each block of records added up (grouped_totals).
dbf::Table build_article_totals(const dbf::Table& data, const dbf::Table& dl, int figures,
                                const std::filesystem::path& cot,
                                const AfterBlock& after_block = {});

/// Totals by article of forms 01A and 01B, shown in the A3 output dialog.
void menu_bieu1ab(session::Context& ctx, ui::Ui& ui);
/// Totals by article of form 07; the result table is left empty afterwards.
void menu_bieu7(session::Context& ctx, ui::Ui& ui);
/// Totals by article of form 09 (and 10).
void menu_bieu9_10(session::Context& ctx, ui::Ui& ui);

}  // namespace th::output
