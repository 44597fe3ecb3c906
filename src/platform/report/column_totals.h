#pragma once
// The totals line of a report: the exact sum of every numeric column.
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "platform/report/report_job.h"

namespace th::report {

/// Per column of job, the exact sum of its numeric cells (decimal texts added
/// as decimals): an integer when whole, else with as many decimals as the most
/// precise cell; nothing for a column without numeric cells, and an empty
/// text where a cell is no number or the sum passes 18 digits.
std::vector<std::optional<std::string>> column_totals(const ReportJob& job);

}  // namespace th::report
