#pragma once
// "So sánh cùng kỳ năm trước": the totals of the current period beside those
// of the same period a year earlier, from that period's data file in the same
// folder, with the change as a number and a percentage.
#include <filesystem>
#include <string>
#include <vector>

#include "output/total_command.h"
#include "platform/dbf/table.h"
#include "platform/ui/ui.h"
#include "session/context.h"

namespace th::output {

/// Most compared columns the page holds: four cells each beside the names.
inline constexpr int kComparedColumnsOnPage = 6;

/// Builds the comparison table at cot from the result tables of the same kind
/// of total for now and a year before: the naming fields of the plain totals
/// (by article dl, ten_dl; by chapter or group ten; by unit dv, ten), then for
/// each column number K of columns cK_now, cK_before, cK_change (now less
/// before) and cK_pct (the change in per cent of before, one decimal; blank
/// where before is 0). Rows are matched by their trimmed key (dl, ten, dv); a
/// row of one period alone has zeros on the other side. Rows follow the
/// order of the plain totals (by article the number TT, by chapter or group
/// the name, by unit the code).
dbf::Table build_comparison(const dbf::Table& now, const dbf::Table& before, TotalKind kind,
                            const std::vector<int>& columns, const std::filesystem::path& cot);

/// What the user asks to compare.
struct CompareChoice {
  TotalKind kind = TotalKind::Article;
  std::vector<int> columns;  ///< column numbers, ascending
};

/// What follows the message of a missing earlier file.
enum class WithoutEarlier { OfferCurrent, Stop };

/// The comparison of the current form, period and office with the data file
/// of the same period a year earlier, in the A3 dialog (layouts SS_DL,
/// SS_ch_nh, SS_DV; spreadsheet ketquaxls + "_SS" + the plain suffix). When
/// that file is missing the user is told, and with OfferCurrent the plain
/// totals of the kind are shown alone. True when the comparison was shown.
bool so_sanh_cung_ky(session::Context& ctx, ui::Ui& ui, const CompareChoice& choice,
                     WithoutEarlier without = WithoutEarlier::OfferCurrent);

/// The menu command: the choice of kind and columns in its dialog, then
/// so_sanh_cung_ky.
void so_sanh_cung_ky_menu(session::Context& ctx, ui::Ui& ui);

}  // namespace th::output
