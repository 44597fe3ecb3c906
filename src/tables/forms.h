#pragma once
// The table of forms: what differs from one statistical form to the next, in
// one place that every layer reads instead of comparing form numbers itself.
#include <span>
#include <string_view>

namespace th::tables {

/// What a form's records are keyed by beside the unit: an article of law
/// (forms 01A, 01B, 07, 09), or a line of the form itself (form 01C). The kind
/// decides the key field, the list that key is checked against, the checks
/// and normalisers that run, and the totals.
enum class FormKind { ByArticle, ByLine };

/// The total modules of the form-family menus that total a form by article,
/// chapter and group: those of 01A and 01B, of 07, or of 09 (which answer form
/// 10 too). A form keyed by line has its totals by line instead.
enum class ArticleTotals { None, Forms1AB, Form7, Forms9And10 };

/// One statistical form.
struct Form {
  std::string_view code;           ///< the form number as stored: "01A"
  std::string_view folder;         ///< the form's folder under the root: "B01A_09" (Data, XLS)
  std::string_view template_file;  ///< the structure of its data files, in SysData: "A.dbf"
  std::string_view rule_table;     ///< its rules in SysData: "QT1A.dbf"
  int figures;                     ///< number of figure fields c1 ... cN
  FormKind kind;                   ///< keyed by article or by line
  ArticleTotals totals;            ///< its totals by article, chapter and group
  std::string_view check_dialog;   ///< the check-and-correct dialog: "kt_sua_34cot"
  std::string_view menu;           ///< the form family's menu bar: "main01ab"
  int rule_labels = 25;            ///< rule labels of the check-and-correct dialog: rules 1 ... N
  int rule_hidden_prefix = 0;      ///< leading characters of a trimmed rule never shown (01C: 26)
  int listing_text_width = 80;     ///< width of cot3 of the full error listing
  std::string_view entry_dialog = "frmcapnhat_dulieu";  ///< the entry dialog
  /// The structure, in SysData, that the entry dialogs start a missing data
  /// file from: A.dbf for every form keyed by article, whose templates differ
  /// only in their number of figure fields.
  std::string_view entry_template = "A.dbf";
  /// Its files are keyed with the structure of A.dbf and rebuilt with the
  /// form's own template when the program's main menu is left.
  bool rebuilt_on_leaving = false;
  /// One of the two forms whose relation is checked (01A - 01B) and whose
  /// files the inter-agency reports read.
  bool in_relation = false;
  /// The backup sets up its working files at the province level ("1. Cấp
  /// Tỉnh") rather than at the district's.
  bool backed_up_at_province = false;

  bool by_line() const { return kind == FormKind::ByLine; }
  /// The second key of a record: "dl", or "sttdong" for a form keyed by line.
  std::string_view key_field() const { return by_line() ? "sttdong" : "dl"; }
  /// The code field of the list the second key must be in: "DL", or "sttdong".
  std::string_view key_list_field() const { return by_line() ? "sttdong" : "DL"; }
  /// Whether the check tests the district competence (tq_huyen) of an article.
  bool checks_competence() const { return !by_line(); }
  /// Whether a check pass lowers the code 1 of a record it finds correct again;
  /// a line keeps a code of 1 that a later pass no longer confirms.
  bool lowers_codes() const { return !by_line(); }
  /// Whether a second key of one character gets a leading "0", as a unit code
  /// does: a line number does.
  bool pads_key() const { return by_line(); }
  /// What the second key is called in the dialogs: "Điều luật", or "STT dòng".
  std::string_view key_label() const { return by_line() ? "STT dòng" : "Điều luật"; }
  /// The second key within a sentence: "điều luật", or "dòng".
  std::string_view key_word() const { return by_line() ? "dòng" : "điều luật"; }
};

/// Every form the selection offers, in the order of their numbers.
std::span<const Form> forms();

/// The form of a form number (compared trimmed and exactly); nullptr for another text.
const Form* find_form(std::string_view code);

/// The form of a form number that the caller knows to be one of the table's,
/// as the reports that read given forms do; std::out_of_range for another text.
const Form& form(std::string_view code);

/// The form whose total modules total a form number: the form itself, and
/// for form 10, which a list of forms may offer without a folder of its own,
/// form 09; nullptr for another text.
const Form* totalled_as(std::string_view code);

/// The two forms whose relation is checked, in the table's order: the form
/// of the a2 side (01A), then that of the b side (01B).
struct RelationForms {
  const Form& a2;
  const Form& b;
};
RelationForms relation_forms();

/// The form number the rules see as the variable bieu: its own for a form
/// keyed by line, that of the first form, 01A, for every form keyed by article.
std::string_view rule_bieu(const Form& form);

/// Figure fields of the court's 4A file, which is read but never keyed here.
inline constexpr int kFigures4A = 31;

}  // namespace th::tables
