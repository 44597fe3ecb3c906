#pragma once
// What the entry dialog keys for one form: the article of law (forms 01A,
// 01B, 07, 09) or the line number of form 01C, the list that code must be in,
// the captions that name it, and the figure columns shown.
#include <string>

#include "session/context.h"

namespace th::entry {

/// The entry dialog of one form.
struct EntryForm {
  std::string dialog_name;      ///< "frmcapnhat_dulieu", or "frmcapnhat_01c"
  std::string key_field;        ///< field of the second code: "dl", or "sttdong"
  files::LogicalPath key_list;  ///< DL.dbf, or Dong_1C.dbf
  std::string key_list_field;   ///< the code field of that list: "DL", or "sttdong"
  std::string key_label;        ///< "Điều luật", or "STT dòng"
  std::string previous_first;   ///< the previous-code label at first
  std::string previous_prefix;  ///< the label before the previous code
  bool by_line = false;         ///< form 01C: codes of one character get a leading "0"
  int columns = 0;              ///< figure columns shown: "Cột 1" ... "Cột N"
};

/// The entry dialog of the context's form (trimmed sobieu); a form number
/// that is none of the five keys articles with all 34 columns.
EntryForm entry_form(const session::Context& ctx);

}  // namespace th::entry
