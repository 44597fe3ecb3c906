#pragma once
// The steps every total command shares: the missing-file message, the unit
// count, building the result table Cot.dbf in the form data directory,
// ordering it, the A3 output dialog and disposing of the table afterwards.
#include <cstdint>
#include <filesystem>
#include <string>
#include <vector>

#include "output/grouped_totals.h"
#include "platform/dbf/table.h"
#include "platform/ui/ui.h"
#include "session/context.h"

namespace th::output {

/// What is totalled.
enum class TotalKind { Article, Chapter, Group, Unit };
/// What becomes of Cot.dbf when the dialog is left.
enum class CotAfter { Erase, Empty };

/// One total module: menu_bieu1ab, chuong_bieu7, ...
struct TotalModule {
  TotalKind kind = TotalKind::Article;
  int figures = 34;             ///< c1 ... c<figures>
  bool with_ma = true;          ///< chapter and group totals begin with the field Ma
  bool set_cong_2bl = false;    ///< 20 blanks before the article totals of 01A, 01B, 09
  std::string proposed_layout;  ///< handed to the A3 dialog, which may replace it
  CotAfter after = CotAfter::Empty;
};

/// The kind of total as the dialog and the layouts know it (loaibieu).
std::string loaibieu_of(TotalKind kind);

/// The level text from its third character on: " Cấp Huyện" for "2. Cấp Huyện".
std::string shown_level(const std::string& cap);

/// The logical path of the result table, pdata + "\Cot.dbf".
session::LogicalPath cot_path(const session::Context& ctx);

/// The order in which the A3 dialog shows Cot.dbf: article totals by the
/// numeric value of the field named by chiso, chapter and group totals by the
/// numeric value of ten (the file holds them in name order already), unit
/// totals as built, in order of the unit code.
std::vector<std::uint32_t> cot_order(const dbf::Table& cot, TotalKind kind,
                                     const std::string& chiso);

/// Builds Cot.dbf for module from data (the file at tepdulieu) and the
/// reference tables, replacing any table of that name, and gives it open;
/// after_block follows each block of records added up, before Cot.dbf is
/// made, so that a Cancelled thrown there leaves every file as it was.
dbf::Table build_cot(const session::Context& ctx, const dbf::Table& data, const TotalModule& module,
                     const AfterBlock& after_block = {});
/// The same result table built at the host path cot.
dbf::Table build_cot_at(const session::Context& ctx, const dbf::Table& data,
                        const TotalModule& module, const std::filesystem::path& cot,
                        const AfterBlock& after_block = {});

/// Runs module over the current data file: nothing but the stop message when
/// the file is missing (silence at level 3), nothing but the stop message
/// of a figure that stops the total (FigureFault), else the totals in the A3
/// dialog. The sums are added up in a progress display titled tenbieuin;
/// cancelled there, the command ends without a word or a file changed.
void run_total(session::Context& ctx, ui::Ui& ui, const TotalModule& module);

}  // namespace th::output
