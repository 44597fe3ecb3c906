#pragma once
// What the record checks of one form work with: the second code of a record
// (the article, or for form 01C the line number), the rule table, the list the
// second code must be found in, and the rules of the error code that differ.
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

#include "platform/dbf/table.h"
#include "session/context.h"

namespace th::checking {

/// The checks of one form.
struct CheckForm {
  std::string sobieu;             ///< trimmed form number
  std::string code_field;         ///< "dl", or "sttdong" for 01C
  files::LogicalPath rule_table;  ///< QT1A.dbf, QT1B.dbf, QT07.dbf, QT09.dbf, QT_cot_1C.dbf
  files::LogicalPath code_list;   ///< DL.dbf, or Dong_1C.dbf for 01C
  std::string code_list_field;    ///< "DL", or "sttdong"
  bool competence_test = true;    ///< district competence (tq_huyen) of the article list
  bool lowers_codes = true;       ///< the pass lowers 1 to 0 for a correct record (not 01C)
  bool by_line = false;           ///< form 01C: its dialog's texts, line cells padded like units
  int rule_labels = 25;           ///< rule labels of the dialog: rules 1 ... N
  int rule_hidden_prefix = 0;     ///< leading characters of a trimmed rule never shown
  int listing_text_width = 80;    ///< width of cot3 of the full listing
};

/// The text shown for a rule (TCVN3): the trimmed entry from character
/// hidden_prefix + 1 on; empty for a rule no longer than the prefix.
std::string_view shown_rule_text(std::string_view entry, int hidden_prefix);

/// The checks of the context's form (trimmed sobieu compared exactly); none
/// for a form without rule table of its own.
std::optional<CheckForm> check_form(const session::Context& ctx);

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
