/*
 * Keeps one constant row per statistical form and finds a row by its form number.
 */
#include "tables/forms.h"

#include <array>

#include "platform/text/xbase_text.h"

namespace th::tables {

namespace {

// Rows follow the member order of Form. Those that stop after the menu take the defaults 25, 0, 80
// and "frmcapnhat_dulieu".
constexpr std::array<Form, 5> kForms{{
    {"01A", "B01A_09", "A.dbf", "QT1A.dbf", 34, "dl", "kt_sua_34cot", "main01ab"},
    {"01B", "B01B_09", "B.dbf", "QT1B.dbf", 34, "dl", "kt_sua_34cot", "main01ab"},
    {"01C", "B01C_09", "C.dbf", "QT_cot_1C.dbf", 10, "sttdong", "kt_sua_cot_1c", "main01c", 7, 26,
     100, "frmcapnhat_01c"},
    {"07", "B07_09", "b7.dbf", "QT07.dbf", 19, "dl", "kt_sua_19cot", "main07_09"},
    {"09", "B09_09", "b9.dbf", "QT09.dbf", 22, "dl", "kt_sua_22cot", "main07_09"},
}};

}  // namespace

std::span<const Form> forms() {
  return kForms;
}

const Form* find_form(std::string_view code) {
  code = text::trim(code);
  // " 07 " finds 07, "01a" finds nothing. The pointer stays valid for the whole run because kForms
  // is static.
  for (const auto& form : kForms)
    if (form.code == code) return &form;
  return nullptr;
}

}  // namespace th::tables
