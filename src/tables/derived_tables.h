#pragma once
// The tables derived each time a form is chosen, in the program data
// directory: the article list DL.dbf, the group list Nhom.dbf and the unit
// list MotDV.dbf. Each is created anew over any earlier one.
#include <string_view>
#include <vector>

#include "platform/dbf/table.h"
#include "platform/files/workspace.h"
#include "platform/result.h"

namespace th::tables {

/// DL.dbf: DL C(5), TenDL C(30), Ch C(3), TT C(5), Tq_Huyen N(1).
std::vector<dbf::FieldSpec> dl_fields();

/// Builds DL.dbf at target from the delivered articles dl99: every record,
/// fields taken over by name (longer names cut to 30 characters), Tq_Huyen 1.
Status build_dl(const files::Workspace& fs, const files::LogicalPath& dl99,
                const files::LogicalPath& target);

/// Builds Nhom.dbf (nh, tennh) at target: the distinct pairs of nhom and
/// tennh of the chapters whose trimmed tennh is not empty, ordered by nhom.
Status build_nhom(const files::Workspace& fs, const files::LogicalPath& chuong,
                  const files::LogicalPath& target);

/// Builds MotDV.dbf at target with the structure and the records of units
/// whose trimmed dv equals office_code over its whole length.
Status build_motdv(const files::Workspace& fs, const files::LogicalPath& units,
                   std::string_view office_code, const files::LogicalPath& target);

}  // namespace th::tables
