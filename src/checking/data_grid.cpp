#include "checking/data_grid.h"

#include <charconv>
#include <cmath>
#include <cstdio>

#include "platform/text/tcvn3.h"
#include "platform/text/xbase_text.h"
#include "tables/forms.h"

namespace th::checking {

int figure_columns(std::string_view sobieu) {
  const tables::Form* form = tables::find_form(sobieu);
  return form ? form->figures : tables::find_form("01A")->figures;
}

DataGrid::DataGrid(dbf::Table& data, int figures) : data_(&data) {
  fields_.push_back(data.field("dv"));
  captions_.push_back("Đơn vị");
  fields_.push_back(data.field("dl"));
  captions_.push_back("Điều luật");
  for (int k = 1; k <= figures; ++k) {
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

bool DataGrid::set_cell(std::uint32_t recno, int column, std::string_view utf8, ui::Ui& ui) {
  const int f = fields_[column];
  if (!numeric(column)) {
    auto bytes = text::utf8_to_tcvn3(utf8);
    if (!bytes) {
      ui.stop_box(bytes.error());
      return false;
    }
    data_->set_text(recno, f, *bytes);
    return true;
  }
  const auto typed = text::trim(utf8);
  double v = 0;
  if (!typed.empty()) {
    const char* end = typed.data() + typed.size();
    const char* from = typed.data() + (typed.front() == '+' ? 1 : 0);
    const auto [at, ec] = std::from_chars(from, end, v);
    if (ec != std::errc() || at != end || !std::isfinite(v)) {
      ui.beep();
      return false;
    }
  }
  try {
    data_->set_number(recno, f, v);
  } catch (const dbf::Error&) {
    ui.beep();  // too wide for the field: the figure is never cut
    return false;
  }
  return true;
}

std::optional<std::string> unit_with_leading_zero(std::string_view stored) {
  const auto code = text::trim(stored);
  if (code.size() >= 2) return std::nullopt;
  return "0" + std::string(code);
}

}  // namespace th::checking
