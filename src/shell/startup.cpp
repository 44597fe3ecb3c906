#include "shell/startup.h"

#include <vector>

#include "platform/files/workspace_lock.h"
#include "platform/ui/guarded.h"
#include "session/fault_message.h"
#include "session/reference_reads.h"
#include "shell/leaving.h"
#include "shell/menus.h"
#include "tables/forms.h"
#include "tables/workspace_tidy.h"

namespace th::shell {

namespace {

std::vector<files::LogicalPath> search_path(const session::Paths& p) {
  // The default directory first, then the fixed order of the tree.
  return {p.pdata_program, p.pchung, p.pchuongtrinh, p.pclasses, p.psysdata,
          p.pdata_program, p.pforms, p.pprgs,        p.pmenus,   p.preports,
          p.phelp,         p.pbmp,   p.psystem};
}

void make_dirs(const session::Context& ctx, const std::vector<files::LogicalPath>& dirs) {
  for (const auto& dir : dirs) {
    if (ctx.fs.exists(dir)) continue;
    if (auto made = ctx.fs.make_dirs(dir); !made) throw std::runtime_error(made.error);
  }
}

struct Required {
  files::LogicalPath path;
  bool named_in_sysdata;  // "Thiếu file trong ..." rather than "Không có tệp: ...!"
};

std::string missing_message(const session::Context& ctx, const Required& r) {
  if (r.named_in_sysdata)
    return "Thiếu file trong " + ctx.paths.psysdata.str() + ": " + r.path.filename();
  return "Không có tệp: " + r.path.str() + "!";
}

// Checks the required tables in order; at row KyThongKe.dbf the working copy
// is made when it is missing. The message of the first one missing, if any.
std::optional<std::string> check_required(const session::Context& ctx, StartupBlock block) {
  const session::Paths& p = ctx.paths;
  const auto rules = [&](std::string_view form) {
    return Required{p.rules_of(tables::form(form)), true};
  };
  std::vector<Required> rows{
      {p.template_of(tables::form("01A")), false}, rules("01A"), rules("01B")};
  if (block == StartupBlock::Selection)
    rows.insert(rows.end(), {{p.tepquitac04a, true}, {p.tepquitac04b, true}});
  rows.insert(rows.end(), {rules("07"),
                           rules("09"),
                           {p.tepkythongkemau, false},
                           {p.tephethongduc, false},
                           {p.tepdottknay, true}});
  for (const auto& row : rows) {
    if (!ctx.fs.exists(row.path)) return missing_message(ctx, row);
    // A failed copy is not reported here: the test of the working copy at the
    // end of the start-up finds it missing and ends the program.
    if (row.path == p.tepkythongkemau && !ctx.fs.exists(p.tepkythongke))
      (void)ctx.fs.copy_file(p.tepkythongkemau, p.tepkythongke);
  }
  return std::nullopt;
}

}  // namespace

std::filesystem::path find_on_search_path(const session::Context& ctx, std::string_view relative) {
  for (const auto& dir : ctx.fs.search_path()) {
    const files::LogicalPath candidate = dir / relative;
    if (ctx.fs.exists(candidate)) return ctx.fs.host_or_throw(candidate);
  }
  return {};
}

void restore_main_window(const session::Context& ctx, ui::Ui& ui) {
  ui.set_background_text({});
  ui.set_title({});
  ui.set_background(find_on_search_path(ctx, "bmp\\nen_trang.bmp"));
  ui.clear_menu_bar();
}

bool run_startup_block(session::Context& ctx, ui::Ui& ui, StartupBlock block) {
  ctx.reset();
  ui.clear_menu_bar();
  ui.set_background_text({});
  // The root is never made: a mistyped one would get a whole tree.
  std::error_code ec;
  if (!std::filesystem::is_directory(ctx.fs.root(), ec)) {
    ui.stop_box("Không có thư mục: " + ctx.fs.root().string() + "!");
    ui.quit();
    return false;
  }

  const session::Paths& p = ctx.paths;
  if (block == StartupBlock::Program) {
    ctx.fs.set_search_path(search_path(p));
    std::vector<files::LogicalPath> dirs{p.pdata_program, p.pxls};
    for (const auto& form : tables::forms())
      dirs.insert(dirs.end(), {p.data_dir(form), p.xls_dir(form)});
    dirs.push_back(p.pdata04a);
    make_dirs(ctx, dirs);
  } else {
    std::vector<files::LogicalPath> dirs;
    for (const auto& form : tables::forms()) dirs.push_back(p.data_dir(form));
    dirs.push_back(p.pdata04a);
    make_dirs(ctx, dirs);
    ctx.fs.set_search_path(search_path(p));
    make_dirs(ctx, {p.pdata_program, p.pxls});
  }

  // The office code goes into the name of every data file: a code that could
  // lead a path out of its folder ends the start like a missing table.
  auto fault = check_required(ctx, block);
  if (!fault) fault = session::office_code_fault(ctx);
  if (fault) {
    ui.stop_box(*fault);
    ctx.reset();
    ui.clear_menu_bar();
    ui.quit();
    return false;
  }
  ctx.pdata = p.pdata_program;

  if (block == StartupBlock::Program) {
    const auto help = find_on_search_path(ctx, "help.hlp");
    if (help.empty())
      ui.stop_box("Không thấy file hướng dẫn", "Thông báo");
    else
      ctx.help_file = help;
  }
  session::read_dtk1(ctx);
  if (block == StartupBlock::Program) {
    if (auto office = session::read_office(ctx)) session::take_office_names(ctx, *office);
  }

  if (!ctx.fs.exists(p.tepkythongke)) {
    ui.stop_box("Không có tệp kỳ hạn thống kê: " + p.tepkythongke.str() + "!");
    thoat(ctx, ui);
    return false;
  }
  return true;
}

void start_program(session::Context& ctx, ui::Ui& ui) {
  // A fault here leaves no menu to return to: after its stop box the program ends.
  bool ran = false;
  ui::run_guarded(
      ui, "khởi động chương trình",
      [&] {
        // Another program writing in the workspace leaves the start-up to
        // read; the leftovers of killed programs are cleared as far as is safe.
        std::error_code ec;
        if (std::filesystem::is_directory(ctx.fs.root(), ec)) {
          const auto lock = files::WorkspaceLock::acquire(ctx.fs.root());
          tables::tidy_workspace(ctx.fs, lock.ok());
        }
        if (run_startup_block(ctx, ui, StartupBlock::Program)) show_menu(ctx, ui, "main");
        ran = true;
      },
      [&](const std::exception& e) { return session::fault_message(ctx, e); });
  if (!ran) ui.quit();
}

}  // namespace th::shell
