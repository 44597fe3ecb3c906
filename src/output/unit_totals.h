#pragma once
// Totals by unit: one result record per unit code of the data file, named
// from the unit table the office's unit list is built from. At a province
// office, whose data file gathers its districts' files, this is the table of
// districts.
#include <filesystem>

#include "output/grouped_totals.h"
#include "platform/dbf/table.h"
#include "platform/ui/ui.h"
#include "session/context.h"

namespace th::output {

/// Builds the result table at cot from data and the unit table units (dv,
/// ten): fields dv, ten, c1 ... c<figures>, one record per trimmed unit code
/// of data in ascending order of the code; ten is empty for a code that units
/// does not hold. after_block as for grouped_totals.
dbf::Table build_unit_totals(const dbf::Table& data, const dbf::Table& units, int figures,
                             const std::filesystem::path& cot, const AfterBlock& after_block = {});

/// "In tổng hợp theo đơn vị": sets up the working files at the district
/// level, names the heading and the spreadsheet (B01AH_DV.xls and its kin)
/// and shows the totals of the current form by unit in the A3 dialog, on the
/// layout B1A_DV, B1B_DV, B1C_DV, B7_DV or B9_DV.
void in_tonghop_donvi(session::Context& ctx, ui::Ui& ui);

}  // namespace th::output
