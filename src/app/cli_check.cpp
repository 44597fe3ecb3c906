// tonghop-cli check --form F: the check command up to its dialog (working
// files, rules, record check pass, duplicate pass, both written to the data
// file of the stored period and the office), then every record in
// unit-article order as recno,dv,dl,loi (form 01C: recno,dv,sttdong,loi);
// with --summary, the count of errors left with a reason and of those stale.
#include <cstdio>
#include <string>

#include "app/cli_forms.h"
#include "app/cli_verbs.h"
#include "checking/check_command.h"
#include "checking/skip_reason.h"
#include "platform/text/tcvn3.h"
#include "platform/text/xbase_text.h"
#include "platform/ui/console_ui.h"

namespace th::cli {
int verb_check(const Args& args) {
  const auto form = args.option("form");
  if (!form || !is_form_number(*form)) return kUsage;
  session::Context ctx{files::Workspace(args.root)};
  ctx.sobieu = *form;
  ui::ConsoleUi ui;
  const auto session = checking::check(ctx, ui);
  // The run ended at its message: a wait message for an empty file, which
  // is done, or a stop box, which makes the status 1.
  if (!session) return status_of(ui);
  if (args.flag("summary")) {
    // The errors left with a reason, and those whose reason was given for other figures.
    const auto reasons = checking::count_skip_reasons(ctx, *session, ui);
    print_csv_row({"skip_reasons", "stale_skip_reasons"});
    print_csv_row({std::to_string(reasons.kept), std::to_string(reasons.stale)});
    return kOk;
  }
  print_csv_row({"recno", "dv", std::string(session->form.key_field()), "loi"});
  const auto& data = session->data;
  const auto& f = session->fields;
  for (const auto r : session->order)
    print_csv_row({std::to_string(r), text::tcvn3_to_utf8(text::rtrim(data.raw(r, f.dv))),
                   text::tcvn3_to_utf8(text::rtrim(data.raw(r, f.code))),
                   std::to_string(checking::error_code(data, f, r))});
  return status_of(ui);
}

}  // namespace th::cli
