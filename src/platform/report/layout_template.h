#pragma once
// A layout's Mustache placeholders filled from a job. What the layout sees:
//   every value of job.values by its name ({{tenbieuin}}, {{thang}}, ...), an
//     empty one false, so that {{#name}}...{{/name}} prints only given values;
//   rows: one object per row, the cell texts by lower-cased column name
//     ({{dl}}, {{ten_dl}}, {{c1}}), plus cells: [{text, number}] in column order;
//   totals: the column sums by lower-cased column name, plus cells likewise;
//   columns: [{name}] in order;
//   figure_columns: [{name, caption}] of the figure columns c1, c2, ... in
//     order, captioned "Cột 1", "Cột 2", ...; rows and totals have figures:
//     [{text, number}], the cells of those columns alone;
//   meta: the content of each <meta name=... content=...> of the layout by
//     lower-cased name ({{meta.figure-width}}), for the partials it shares;
//   row_count: the number of rows.
// {{> name}} includes name.html of the layout's own directory.
#include <string>
#include <string_view>

#include "platform/report/report_job.h"
#include "platform/result.h"

namespace th::report {

/// The HTML of the layout with every placeholder filled; an error tells what
/// is wrong in the template.
Result<std::string> fill_layout(std::string_view html, const ReportJob& job);

}  // namespace th::report
