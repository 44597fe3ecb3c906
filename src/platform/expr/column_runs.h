#pragma once
// Columns a caller reads record after record, kept as runs of neighbouring
// columns, so that the figures of a record are read in one call of the table
// engine per run instead of one per column.
#include <utility>
#include <vector>

namespace th::expr {

/// Runs of columns: first column and count, ascending, never touching.
using ColumnRuns = std::vector<std::pair<int, int>>;

/// Adds column c (not yet in runs), joining it to the runs beside it.
void add_column(ColumnRuns& runs, int c);

}  // namespace th::expr
