#pragma once
// The table of forms: what differs from one statistical form to the next, in
// one place that every layer reads instead of comparing form numbers itself.
#include <span>
#include <string_view>

namespace th::tables {

/// One statistical form.
struct Form {
  std::string_view code;           ///< the form number as stored: "01A"
  std::string_view folder;         ///< the form's folder under the root: "B01A_09" (Data, XLS)
  std::string_view template_file;  ///< the structure of its data files, in SysData: "A.dbf"
  std::string_view rule_table;     ///< its rules in SysData: "QT1A.dbf"
  int figures;                     ///< number of figure fields c1 ... cN
  std::string_view key_field;      ///< the second key of a record: "dl", or "sttdong" for 01C
  std::string_view check_dialog;   ///< the check-and-correct dialog: "kt_sua_34cot"
  std::string_view menu;           ///< the form family's menu bar: "main01ab"
  int rule_labels = 25;            ///< rule labels of the check-and-correct dialog: rules 1 ... N
  int rule_hidden_prefix = 0;      ///< leading characters of a trimmed rule never shown (01C: 26)
  int listing_text_width = 80;     ///< width of cot3 of the full error listing
  std::string_view entry_dialog = "frmcapnhat_dulieu";  ///< the entry dialog
  bool keyed_by_article() const { return key_field == "dl"; }
};

/// Every form the selection offers, in the order of their numbers.
std::span<const Form> forms();

/// The form of a form number (compared trimmed and exactly); nullptr for another text.
const Form* find_form(std::string_view code);

/// Figure fields of the court's 4A file, which is read but never keyed here.
inline constexpr int kFigures4A = 31;

}  // namespace th::tables
