#pragma once
// The statistical data files: their names, their templates, their creation
// from a template's structure and the rebuild of a 07 or 09 file with the
// form's own template.
#include <string>
#include <string_view>

#include "platform/files/workspace.h"
#include "platform/result.h"

namespace th::tables {

/// The month part of the names: "0" and the last digit of the numeric value
/// below 10 ("6", "06" -> "06"; empty or non-numeric -> "00"), else month as is.
std::string month_part(std::string_view month);

/// "T" for an office code of numeric value 50 or more, "H" otherwise.
std::string office_prefix(std::string_view office_code);

/// One to three letters A-Z, a-z or digits: the office codes that may go
/// into a file name, where a blank, a dot or a separator could lead the path
/// out of its folder.
bool is_office_code(std::string_view trimmed_madv);

/// An office code as the names use it: trimmed, one character completed with a leading "0".
std::string office_code_of(std::string_view madv);

/// The file name of a data file: prefix + form + month part + year + ".F" +
/// office code, e.g. "H01A0609.F05".
std::string data_file_name(std::string_view prefix, std::string_view form,
                           std::string_view month_part, std::string_view year,
                           std::string_view office_code);

/// The data file's template for the entry command (A.dbf, C.dbf for 01C) in sysdata.
files::LogicalPath entry_template(const files::LogicalPath& sysdata, std::string_view form);
/// The data file's template for the append command (A, B, C, b7, b9.dbf); empty for another form.
files::LogicalPath append_template(const files::LogicalPath& sysdata, std::string_view form);

/// Creates an empty data file at data_file with the structure of template_file.
Status create_from_template(const files::Workspace& fs, const files::LogicalPath& template_file,
                            const files::LogicalPath& data_file);

/// Rebuilds data_file with the structure of template_file: the template is
/// copied whole to scratch, the data file's records are appended to it field
/// by field by name, and scratch is copied over the data file. A data file
/// that cannot be read is left as it is. The caller erases scratch.
Status rebuild_with_template(const files::Workspace& fs, const files::LogicalPath& template_file,
                             const files::LogicalPath& data_file,
                             const files::LogicalPath& scratch);

}  // namespace th::tables
