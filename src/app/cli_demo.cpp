// tonghop-cli demo: the demo's main job without a window, for a machine with
// no display: the selection of period 6/2009 and form 01A, the check with its
// error listing, and the totals by article written to the spreadsheet and to
// a PDF of their layout. Each step is the verb of the same name.
#include <cstdio>
#include <string>
#include <vector>

#include "app/cli_shell_verbs.h"
#include "platform/ui/console_ui.h"
#include "session/khoi_tao_bien.h"

namespace th::cli {
namespace {

// Runs the verb called name with words, under a heading saying what it does.
int step(const Args& args, const char* heading, const std::string& name,
         const std::vector<std::string>& words) {
  std::printf("\n== %s (tonghop-cli %s)\n", heading, name.c_str());
  std::fflush(stdout);
  const int status = run_verb(name, args.root, words);
  std::fflush(stdout);
  return status;
}

}  // namespace

int verb_demo(const Args& args) {
  session::Context ctx{files::Workspace(args.root)};
  ui::ConsoleUi ui;
  const auto line = select_headless(ctx, ui, "01A", "6", "2009");
  if (!line) return kError;
  std::printf("%s\n", line->c_str());
  session::khoi_tao_bien(ctx, session::k::chuyen, "01A");
  print_paths(ctx);

  const auto pdf = ctx.fs.host(ctx.paths.pxls / "B01AH_DL.pdf");
  if (!pdf) return kError;
  for (const int status :
       {step(args, "Danh sách lỗi của biểu 01A", "listing", {"--form", "01A"}),
        step(args, "Tổng hợp theo điều luật, tệp Excel và PDF", "totals",
             {"--form", "01A", "--by", "article", "--xls", "--pdf", pdf->string()})})
    if (status != kOk) return status;
  std::printf("\nPDF: %s\n", pdf->string().c_str());
  return status_of(ui);
}

}  // namespace th::cli
