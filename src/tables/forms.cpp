/*
 * Holds the fixed table of forms and the lookups on it. The lookups hand out pointers, references
 * and views into that one constant table, so they stay valid for the whole run and nobody has to
 * free them. Lookups by code go through find_form, which trims the text before comparing.
 */
#include "tables/forms.h"

#include <array>
#include <stdexcept>
#include <string>
#include <vector>

#include "platform/text/xbase_text.h"

namespace th::tables {

namespace {

// The order of the rows matters: the first one supplies the bieu of all article-keyed forms and
// the fallback entry template, and relation_forms takes its a2 and b sides in this order. A member
// left out of a row keeps its default from Form, so 07 gets 25 rule labels and the entry template
// A.dbf.
constexpr std::array<Form, 5> kForms{{
    {.code = "01A",
     .folder = "B01A_09",
     .template_file = "A.dbf",
     .rule_table = "QT1A.dbf",
     .figures = 34,
     .kind = FormKind::ByArticle,
     .totals = ArticleTotals::Forms1AB,
     .check_dialog = "kt_sua_34cot",
     .menu = "main01ab",
     .in_relation = true},
    {.code = "01B",
     .folder = "B01B_09",
     .template_file = "B.dbf",
     .rule_table = "QT1B.dbf",
     .figures = 34,
     .kind = FormKind::ByArticle,
     .totals = ArticleTotals::Forms1AB,
     .check_dialog = "kt_sua_34cot",
     .menu = "main01ab",
     .in_relation = true},
    {.code = "01C",
     .folder = "B01C_09",
     .template_file = "C.dbf",
     .rule_table = "QT_cot_1C.dbf",
     .figures = 10,
     .kind = FormKind::ByLine,
     .totals = ArticleTotals::None,
     .check_dialog = "kt_sua_cot_1c",
     .menu = "main01c",
     .rule_labels = 7,
     .rule_hidden_prefix = 26,
     .listing_text_width = 100,
     .entry_dialog = "frmcapnhat_01c",
     .entry_template = "C.dbf",
     .backed_up_at_province = true},
    {.code = "07",
     .folder = "B07_09",
     .template_file = "b7.dbf",
     .rule_table = "QT07.dbf",
     .figures = 19,
     .kind = FormKind::ByArticle,
     .totals = ArticleTotals::Form7,
     .check_dialog = "kt_sua_19cot",
     .menu = "main07_09",
     .rebuilt_on_leaving = true},
    {.code = "09",
     .folder = "B09_09",
     .template_file = "b9.dbf",
     .rule_table = "QT09.dbf",
     .figures = 22,
     .kind = FormKind::ByArticle,
     .totals = ArticleTotals::Forms9And10,
     .check_dialog = "kt_sua_22cot",
     .menu = "main07_09",
     .rebuilt_on_leaving = true},
}};

}  // namespace

std::span<const Form> forms() {
  return kForms;
}

const Form* find_form(std::string_view code) {
  code = text::trim(code);
  // The comparison is case-sensitive: "01A " is found after trimming, "01a" is not.
  for (const auto& form : kForms)
    if (form.code == code) return &form;
  return nullptr;
}

const Form& form(std::string_view code) {
  if (const Form* found = find_form(code)) return *found;
  throw std::out_of_range("no form " + std::string(code));
}

const Form* totalled_as(std::string_view code) {
  code = text::trim(code);
  // "10" is looked up as "09"; any other code goes through unchanged, so an unknown one still
  // gives nullptr.
  return find_form(code == "10" ? "09" : code);
}

RelationForms relation_forms() {
  std::vector<const Form*> pair;
  for (const auto& form : kForms)
    if (form.in_relation) pair.push_back(&form);
  // at() throws std::out_of_range if fewer than two rows have in_relation set; a third such row
  // would be ignored.
  return {*pair.at(0), *pair.at(1)};
}

std::string_view rule_bieu(const Form& form) {
  // Form 07 gives "01A", while 01C gives its own "01C".
  return form.by_line() ? form.code : kForms.front().code;
}

}  // namespace th::tables
