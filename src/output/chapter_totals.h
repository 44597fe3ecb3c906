#pragma once
// Totals by chapter of law and by group of chapters. theochuong and theonhom
// turn the article records of a data file into totals by chapter or group
// code; the builders join those with the chapter or group table into Cot.dbf.
#include <filesystem>
#include <vector>

#include "output/grouped_totals.h"
#include "platform/dbf/table.h"
#include "platform/ui/ui.h"
#include "session/context.h"

namespace th::output {

/// Totals of data by chapter: the trimmed chapter code Ch of the article in
/// dl, or the trimmed article code itself where dl does not know it;
/// after_block as for grouped_totals.
std::vector<CodeTotal> theochuong(const dbf::Table& data, const dbf::Table& dl,
                                  const FigureColumns& figures, const AfterBlock& after_block = {});

/// Totals of data by group: the trimmed group code nhom of the article's
/// chapter, or the trimmed article code where article or chapter is unknown.
std::vector<CodeTotal> theonhom(const dbf::Table& data, const dbf::Table& dl,
                                const dbf::Table& chapters, const FigureColumns& figures,
                                const AfterBlock& after_block = {});

/// Cot.dbf at cot from chapter totals: [Ma,] ten (tench of every chapter
/// whose trimmed ch is the code), the sums; identical records once, in order
/// of ten.
dbf::Table build_chapter_totals(const std::vector<CodeTotal>& totals, const dbf::Table& chapters,
                                bool with_ma, const std::vector<dbf::FieldSpec>& sum_fields,
                                const std::filesystem::path& cot);

/// The same from group totals and the group table: a total joins every group
/// whose nh has the numeric value of its code (01 and 1 are one group).
dbf::Table build_group_totals(const std::vector<CodeTotal>& totals, const dbf::Table& groups,
                              bool with_ma, const std::vector<dbf::FieldSpec>& sum_fields,
                              const std::filesystem::path& cot);

/// Totals by chapter of forms 01A, 01B (chuong_bieu1ab), 07 and 09 (10).
void chuong_bieu1ab(session::Context& ctx, ui::Ui& ui);
void chuong_bieu7(session::Context& ctx, ui::Ui& ui);
void chuong_bieu9_10(session::Context& ctx, ui::Ui& ui);
/// Totals by group of forms 01A, 01B (nhom_bieu1ab), 07 and 09 (10).
void nhom_bieu1ab(session::Context& ctx, ui::Ui& ui);
void nhom_bieu7(session::Context& ctx, ui::Ui& ui);
void nhom_bieu9_10(session::Context& ctx, ui::Ui& ui);

}  // namespace th::output
