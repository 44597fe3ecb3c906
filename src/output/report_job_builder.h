#pragma once
// What a layout is rendered over, built from the working context and the
// current table: the named values that layouts print and the table's rows,
// all in Unicode. Shared by every command that previews or prints.
#include <chrono>
#include <cstdint>
#include <map>
#include <string>
#include <vector>

#include "platform/dbf/table.h"
#include "platform/report/report_job.h"
#include "platform/result.h"
#include "session/context.h"

namespace th::output {

/// The host path of a layout file of the Reports directory, found without
/// regard to case, or the message naming the missing file.
Result<std::filesystem::path> find_layout_file(const session::Context& ctx,
                                               const std::string& layout_name);

/// The context values the layouts print, by name: the values of the working
/// context under their own names (sobieu trimmed), form_box the forms of the
/// print's "Biểu số" box, tendv the office display name, chitieu1-3
/// the captions of the error listing, and the signing date of today as ngay,
/// thang_ky and nam_ky.
std::map<std::string, std::string> layout_values(const session::Context& ctx,
                                                 std::chrono::year_month_day today);

/// The user fields of table in order, by name.
std::vector<std::string> column_names(const dbf::Table& table);

/// The records of table in order as cells: texts decoded from TCVN3 and
/// trimmed at the right, numbers as their digits with the field's decimals.
std::vector<std::vector<report::Cell>> table_cells(const dbf::Table& table,
                                                   const std::vector<std::uint32_t>& order);

/// The whole job of a layout over table, or the message of a missing layout.
Result<report::ReportJob> make_report_job(const session::Context& ctx, const dbf::Table& table,
                                          const std::vector<std::uint32_t>& order,
                                          const std::string& layout_name,
                                          std::chrono::year_month_day today);

}  // namespace th::output
