#pragma once
// The working-file set-up: from the stored period, the office and a form
// number, the names every command works with (the form data directory, the
// data file, the base name of the spreadsheets, the 4A file).
#include <string_view>

#include "session/context.h"

namespace th::session {

/// Sets cap, thang, nam, tendv, cdiadanh, madv, pdata, tepdulieu, teph,
/// tenbieuin, ketquaxls and teph_xxst for the level text and the form number
/// (used trimmed). Reads DotTKnay.dbf and User.dbf afresh; creates nothing.
/// A table that cannot be read throws dbf::Error naming it.
void khoi_tao_bien(Context& ctx, std::string_view level, std::string_view form);

/// The data file of the same form, period and office one year earlier, in
/// the same folder, named as khoi_tao_bien names tepdulieu (after it ran).
LogicalPath earlier_year_data_file(const Context& ctx);

/// The form data directory of a form number; nothing for another text.
std::optional<LogicalPath> form_data_directory(const Paths& paths, std::string_view form);

}  // namespace th::session
