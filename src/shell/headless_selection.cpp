/*
 * Makes the selection by driving a BatdauModel that is not shown. After the startup block, month,
 * year and form are looked up and handed to the model, then press_continue settles the period and
 * enter_form_family supplies the title line. A month, year or form that is not offered ends the
 * selection with a stop box before press_continue.
 */
#include "shell/headless_selection.h"

#include <cstdint>
#include <string_view>

#include "platform/text/xbase_text.h"
#include "session/reference_reads.h"
#include "shell/batdau_model.h"
#include "shell/selection.h"
#include "shell/startup.h"

namespace th::shell {

namespace {

// Only wanted is trimmed; entries are compared as text, so "1" does not find "01". The first of
// equal entries wins.
std::optional<std::size_t> index_of(const std::vector<std::string>& list, std::string_view wanted) {
  for (std::size_t i = 0; i < list.size(); ++i)
    if (list[i] == text::trim(wanted)) return i;
  return std::nullopt;
}

}  // namespace

std::optional<int> selection_year(std::string_view text) {
  // Compared before it is narrowed, so that 4294969305 is no 2009.
  const std::int64_t year = text::numeric_value(text);
  // Both ends are allowed: 2009 and 2015 pass, 2008 and 2016 do not. 4294969305 is 2^32 + 2009,
  // which 32 bits would cut to 2009.
  if (year < BatdauModel::kFirstYear || year > BatdauModel::kLastYear) return std::nullopt;
  return static_cast<int>(year);
}

std::optional<std::string> select_headless(session::Context& ctx, ui::Ui& ui,
                                           const std::string& form,
                                           const std::optional<std::string>& month,
                                           const std::optional<std::string>& year) {
  if (!run_startup_block(ctx, ui, StartupBlock::Selection)) return std::nullopt;
  BatdauModel dialog(ctx);
  if (month) {
    const auto i = index_of(dialog.months(), *month);
    if (!i) {
      ui.stop_box("Không có kỳ thống kê " + *month + " trong tệp " + ctx.paths.tepkythongke.str() +
                  "!");
      return std::nullopt;
    }
    dialog.choose_month(*i);
  }
  if (year) {
    const auto y = selection_year(*year);
    if (!y) {
      ui.stop_box("Năm thống kê phải từ 2009 đến 2015: " + *year + "!");
      return std::nullopt;
    }
    dialog.set_year(*y);
  }
  const auto f = index_of(dialog.forms(), form);
  if (!f) {
    ui.stop_box("Không có mẫu biểu " + form + " trong tệp " + ctx.paths.dsmautk.str() + "!");
    return std::nullopt;
  }
  dialog.choose_form(*f);
  // Must follow the choices above, since it works from what the model then holds.
  dialog.press_continue();
  session::read_dtk1(ctx);
  std::string line;
  if (!enter_form_family(ctx, ui, &line)) return std::nullopt;
  return line;
}

}  // namespace th::shell
