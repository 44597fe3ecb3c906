#pragma once
// What the record checks of a form work with beside the table of forms: the
// text shown for a rule, the rule table of the check command, and the fields
// of a data file that the checks read and write.
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

#include "platform/dbf/table.h"
#include "session/context.h"

namespace th::checking {

/// The text shown for a rule (TCVN3): the trimmed entry from character
/// hidden_prefix + 1 on; empty for a rule no longer than the prefix.
std::string_view shown_rule_text(std::string_view entry, int hidden_prefix);

/// The rule table of the check command "1. Kiểm tra, Hiệu chỉnh bản ghi có
/// lỗi": 01A QT1A.dbf, 01B QT1B.dbf, 07 QT07.dbf, 09 QT09.dbf; none otherwise.
std::optional<files::LogicalPath> rule_table_of(const session::Context& ctx);

/// Column indices of a data file's fields that the checks read and write.
struct DataFields {
  int dv = -1;    ///< unit code
  int code = -1;  ///< article code dl, or line number sttdong
  int loi = -1;   ///< error code
  /// Looks the fields up; a missing one throws dbf::Error naming the table.
  static DataFields of(const dbf::Table& data, std::string_view code_field);
};

/// The error code of a record as a whole number.
inline int error_code(const dbf::Table& data, const DataFields& f, std::uint32_t recno) {
  return static_cast<int>(data.number(recno, f.loi));
}

/// Writes a new error code, touching the record only when the code changes.
inline void set_error_code(dbf::Table& data, const DataFields& f, std::uint32_t recno, int old_code,
                           int new_code) {
  if (new_code != old_code) data.set_number(recno, f.loi, new_code);
}

}  // namespace th::checking
