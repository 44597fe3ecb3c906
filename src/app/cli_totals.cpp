// tonghop-cli totals --form F --by article|chapter|group|unit|line [--compare
// [--columns c1,c3,...]] [--xls] [--pdf FILE]: the total commands of the
// form-family menus without a window (--by line: the general report of form
// 01C; --compare: beside the same period a year earlier). The result table is printed while
// the A3 (or A4) dialog would be open, then the command disposes of it as in
// the window.
#include <cstdio>
#include <map>
#include <utility>

#include "app/cli_compare_columns.h"
#include "app/cli_forms.h"
#include "app/cli_output_ui.h"
#include "app/cli_pdf.h"
#include "app/cli_shell_verbs.h"
#include "app/cli_verbs.h"
#include "output/line_totals.h"
#include "output/total_menu.h"
#include "output/unit_totals.h"
#include "output/year_compare.h"
#include "tables/forms.h"

namespace th::cli {

namespace {

// --compare by a kind of the menus' comparison, of --columns c1,c3,... (every
// figure column when not given): nothing for another kind, a column the form
// does not have, or one named twice.
std::optional<output::CompareChoice> compare_choice(const std::string& kind,
                                                    const std::optional<std::string>& columns,
                                                    int figures) {
  static const std::map<std::string, output::TotalKind> kinds{
      {"article", output::TotalKind::Article},
      {"chapter", output::TotalKind::Chapter},
      {"group", output::TotalKind::Group},
      {"unit", output::TotalKind::Unit},
  };
  const auto it = kinds.find(kind);
  if (it == kinds.end() || figures <= 0) return std::nullopt;
  output::CompareChoice choice;
  choice.kind = it->second;
  if (!columns) {
    for (int c = 1; c <= figures; ++c) choice.columns.push_back(c);
    return choice;
  }
  auto chosen = compare_columns(*columns, figures);
  if (!chosen) return std::nullopt;
  choice.columns = std::move(*chosen);
  return choice;
}

}  // namespace

int verb_totals(const Args& args) {
  static const std::map<std::string, void (*)(session::Context&, ui::Ui&)> by{
      {"article", output::in_tonghop_dieuluat}, {"chapter", output::in_tonghop_chuong},
      {"group", output::in_tonghop_nhom},       {"line", output::tonghop_chung_01c},
      {"unit", output::in_tonghop_donvi},
  };
  const auto form = args.option("form");
  const auto kind = args.option("by");
  // A form keyed by line is totalled by line, and only such a form is; every form by unit.
  const tables::Form* totalled = form ? form_of_number(*form) : nullptr;
  if (!form || !kind || !by.contains(*kind) ||
      (*kind != "unit" && (*kind == "line") != (totalled && totalled->by_line())))
    return kUsage;
  std::optional<output::CompareChoice> compare;
  if (args.flag("compare")) {
    compare = compare_choice(*kind, args.option("columns"), totalled ? totalled->figures : 0);
    if (!compare) return kUsage;
  }
  std::optional<std::filesystem::path> pdf;
  if (!pdf_option(args, pdf)) return kError;

  session::Context ctx{files::Workspace(args.root)};
  OutputDialogUi ui(args.flag("xls"), pdf);
  if (!select_headless(ctx, ui, *form, std::nullopt, std::nullopt)) return kError;
  if (compare)
    output::so_sanh_cung_ky(ctx, ui, *compare, output::WithoutEarlier::Stop);
  else
    by.at (*kind)(ctx, ui);
  return ui.shown() ? status_of(ui) : kError;
}

}  // namespace th::cli
