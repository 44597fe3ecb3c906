/*
 * Maps grid columns to the fields of an open data table, unit first, code second, then c1 onward,
 * and reads and writes cells as UTF-8. set_cell() repeats the test of cell_problem() before it
 * writes, so a caller may also use that test alone beforehand. DataGrid keeps only a pointer to
 * the table, which must outlive it.
 */
#include "checking/data_grid.h"

#include <algorithm>
#include <charconv>
#include <cstdio>

#include "platform/text/tcvn3.h"
#include "platform/text/xbase_text.h"
#include "tables/forms.h"

namespace th::checking {

// An unknown form falls back to the first in the table of forms, as in of_form().
int figure_columns(std::string_view sobieu) {
  const tables::Form* form = tables::find_form(sobieu);
  return (form ? *form : tables::forms().front()).figures;
}

GridColumns GridColumns::of_form(std::string_view sobieu) {
  const tables::Form* form = tables::find_form(sobieu);
  if (!form) form = &tables::forms().front();
  if (!form->by_line()) return {form->figures};
  return {form->figures, std::string(form->key_field()), "STTDòng"};
}

// Both lists grow in step, so one column number serves for field and caption.
DataGrid::DataGrid(dbf::Table& data, const GridColumns& columns) : data_(&data) {
  fields_.push_back(data.field("dv"));
  captions_.push_back("Đơn vị");
  fields_.push_back(data.field(columns.code_field));
  captions_.push_back(columns.code_caption);
  for (int k = 1; k <= columns.figures; ++k) {
    fields_.push_back(data.field("c" + std::to_string(k)));
    captions_.push_back("Cột " + std::to_string(k));
  }
}

std::string DataGrid::cell_text(std::uint32_t recno, int column) const {
  const int f = fields_[column];
  if (!numeric(column)) return text::tcvn3_to_utf8(text::rtrim(data_->raw(recno, f)));
  const double v = data_->number(recno, f);
  const int decimals = data_->fields()[f].decimals;
  char buf[64];
  std::snprintf(buf, sizeof buf, "%.*f", decimals, v);
  return buf;
}

std::optional<std::string> DataGrid::cell_problem(int column, std::string_view utf8) const {
  const auto& field = data_->fields()[fields_[column]];
  const auto typed = text::trim(utf8);
  const std::string quoted = "“" + std::string(typed) + "”";
  if (!numeric(column)) {
    const auto bytes = text::utf8_to_tcvn3(text::rtrim(utf8));
    if (bytes && bytes->size() > field.length)
      return captions_[column] + ": " + quoted + " dài quá, mã chỉ có " +
             std::to_string(field.length) + " ký tự.";
    return std::nullopt;  // a character TCVN3 lacks is told when it is written
  }
  // "-5" gets the message about negative figures; a lone "-" or "-5a" falls through to the one
  // about whole numbers.
  if (!typed.empty() && typed.front() == '-' &&
      typed.find_first_not_of("0123456789", 1) == std::string_view::npos && typed.size() > 1)
    return captions_[column] + ": số liệu không được là số âm.";
  if (typed.find_first_not_of("0123456789") != std::string_view::npos)
    return captions_[column] + ": " + quoted + " không phải là số nguyên (chỉ gõ chữ số 0–9).";
  // Leading zeros do not count: "007" is one digit, and "000" leaves an empty text.
  const auto significant = typed.substr(std::min(typed.find_first_not_of('0'), typed.size()));
  // The point and decimals take room: length 8 with 2 decimals leaves 8 - 2 - 1 = 5 digits.
  const int digits = field.decimals > 0 ? field.length - field.decimals - 1 : field.length;
  if (static_cast<int>(significant.size()) > digits)
    return captions_[column] + ": " + quoted + " quá rộng, cột chỉ chứa được " +
           std::to_string(digits) + " chữ số.";
  return std::nullopt;
}

bool DataGrid::set_cell(std::uint32_t recno, int column, std::string_view utf8, ui::Ui& ui) {
  if (cell_problem(column, utf8)) {
    ui.beep();
    return false;
  }
  const int f = fields_[column];
  if (!numeric(column)) {
    auto bytes = text::utf8_to_tcvn3(utf8);
    // cell_problem() lets a character without a TCVN3 code pass, so it is refused here with a
    // message.
    if (!bytes) {
      ui.stop_box(bytes.error());
      return false;
    }
    data_->set_text(recno, f, *bytes);
    return true;
  }
  const auto typed = text::trim(utf8);
  double v = 0;
  // An empty figure cell is written as 0.
  if (!typed.empty()) std::from_chars(typed.data(), typed.data() + typed.size(), v);
  try {
    data_->set_number(recno, f, v);
  } catch (const dbf::Error&) {
    ui.beep();  // a field of another kind that does not take it: the figure is never cut
    return false;
  }
  return true;
}

std::optional<std::string> unit_with_leading_zero(std::string_view stored) {
  const auto code = text::trim(stored);
  // "7" becomes "07"; a code of two or more characters needs no change and gives none.
  if (code.size() >= 2) return std::nullopt;
  return "0" + std::string(code);
}

}  // namespace th::checking
