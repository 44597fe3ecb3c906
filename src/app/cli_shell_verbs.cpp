#include "app/cli_shell_verbs.h"

#include <cstdio>
#include <string_view>

#include "app/cli_option_values.h"
#include "platform/text/xbase_text.h"
#include "session/khoi_tao_bien.h"
#include "session/reference_reads.h"
#include "shell/batdau_model.h"
#include "shell/selection.h"
#include "shell/startup.h"

namespace th::cli {

namespace {

std::optional<std::size_t> index_of(const std::vector<std::string>& list, std::string_view wanted) {
  for (std::size_t i = 0; i < list.size(); ++i)
    if (list[i] == text::trim(wanted)) return i;
  return std::nullopt;
}

void print_value(const char* name, const std::string& value) {
  std::printf("%s=%s\n", name, value.c_str());
}

}  // namespace

std::optional<std::string> select_headless(session::Context& ctx, ui::Ui& ui,
                                           const std::string& form,
                                           const std::optional<std::string>& month,
                                           const std::optional<std::string>& year) {
  if (!shell::run_startup_block(ctx, ui, shell::StartupBlock::Selection)) return std::nullopt;
  shell::BatdauModel dialog(ctx);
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
  dialog.press_continue();
  session::read_dtk1(ctx);
  std::string line;
  if (!shell::enter_form_family(ctx, ui, &line)) return std::nullopt;
  return line;
}

void print_paths(const session::Context& ctx) {
  print_value("cap", ctx.cap);
  print_value("thang", ctx.thang);
  print_value("nam", ctx.nam);
  print_value("madv", ctx.madv);
  print_value("tendv", ctx.tendv);
  print_value("cdiadanh", ctx.cdiadanh);
  print_value("pdata", ctx.pdata.str());
  print_value("tepdulieu", ctx.tepdulieu.str());
  print_value("teph", ctx.teph.str());
  print_value("ketquaxls", ctx.ketquaxls);
  print_value("teph_xxst", ctx.teph_xxst.str());
}

}  // namespace th::cli
