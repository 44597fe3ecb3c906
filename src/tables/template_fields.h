#pragma once
// The structures of the templates in SysData, which the statistical data
// files copy. Every template gives the same field the same type and width so
// that data files pass from one structure to another by field name.
#include <string_view>
#include <vector>

#include "platform/dbf/table.h"

namespace th::tables {

/// Width of the unit code `dv`.
inline constexpr std::uint16_t kUnitWidth = 3;
/// Width of the article code `dl`.
inline constexpr std::uint16_t kArticleWidth = 5;
/// Width of the line number `sttdong` of form 01C.
inline constexpr std::uint16_t kLineWidth = 3;
/// Width of every figure field c1 ... cN (whole numbers).
inline constexpr std::uint16_t kFigureWidth = 6;

/// Number of figure fields c1 ... cN of a form: 34 (01A, 01B), 10 (01C),
/// 19 (07), 22 (09), 31 (the 4A file); 0 for any other form number.
int figure_count(std::string_view form);

/// dv, dl, c1 ... c<figures>, loi: the article-keyed templates.
std::vector<dbf::FieldSpec> article_form_fields(int figures);
/// A.dbf and B.dbf: dv, dl, c1 ... c34, loi.
std::vector<dbf::FieldSpec> template_01ab_fields();
/// C.dbf: dv, sttdong, c1 ... c10, loi.
std::vector<dbf::FieldSpec> template_01c_fields();
/// b7.dbf: dv, dl, c1 ... c19, loi.
std::vector<dbf::FieldSpec> template_07_fields();
/// b9.dbf: dv, dl, c1 ... c22, loi.
std::vector<dbf::FieldSpec> template_09_fields();
/// B4A1.dbf: dv, dl, c1 ... c31, loi.
std::vector<dbf::FieldSpec> template_4a1_fields();

}  // namespace th::tables
