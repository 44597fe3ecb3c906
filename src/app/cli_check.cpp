// tonghop-cli check --form F [--summary]: the check command up to its dialog
// (working files, rules, record check pass, duplicate pass, both written to
// the data file of the stored period and the office), then every record in
// unit-article order as recno,dv,dl,loi (form 01C: recno,dv,sttdong,loi);
// with --summary only the counts, as records,errors,skipped,duplicates, and
// of the errors left with a reason those kept and those stale.
#include <cstdio>
#include <string>

#include "app/cli_csv_out.h"
#include "app/cli_forms.h"
#include "app/cli_verbs.h"
#include "checking/check_command.h"
#include "checking/error_code.h"
#include "checking/skip_reason.h"
#include "platform/ui/console_ui.h"

namespace th::cli {
namespace {

// Errors are the records whose error stands (codes 1 and 4), skipped those
// whose error is marked as ignored (2 and 5), duplicates those with the mark;
// then the errors left with a reason, and those whose reason was given for
// other figures.
void print_summary(session::Context& ctx, checking::CheckSession& s, ui::Ui& ui) {
  std::uint64_t errors = 0, skipped = 0;
  const auto& data = s.data;
  for (std::uint32_t r = 1; r <= data.record_count(); ++r) {
    const int code = checking::error_code(data, s.fields, r);
    if (checking::loi::has_skip_mark(code))
      ++skipped;
    else if (checking::loi::has_error_part(code))
      ++errors;
  }
  const auto reasons = checking::count_skip_reasons(ctx, s, ui);
  CsvOut out;
  out.text("records").text("errors").text("skipped").text("duplicates");
  out.text("skip_reasons").text("stale_skip_reasons").end_row();
  out.number(data.record_count()).number(errors).number(skipped).number(s.sobglap);
  out.number(reasons.kept).number(reasons.stale).end_row();
}

}  // namespace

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
    print_summary(ctx, *session, ui);
    return status_of(ui);
  }
  const auto& data = session->data;
  const auto& f = session->fields;
  CsvOut out;
  out.text("recno").text("dv").text(session->form.key_field()).text("loi").end_row();
  const auto& order = session->order;
  // Records in key order lie all over the file: the one some lines ahead is
  // fetched while this one is printed.
  constexpr std::size_t kAhead = 16;
  for (std::size_t i = 0; i < order.size(); ++i) {
    if (i + kAhead < order.size()) __builtin_prefetch(data.record(order[i + kAhead]).data());
    const auto r = order[i];
    out.number(r)
        .table_text(data.raw(r, f.dv))
        .table_text(data.raw(r, f.code))
        .number(static_cast<std::uint64_t>(checking::error_code(data, f, r)))
        .end_row();
  }
  return status_of(ui);
}

}  // namespace th::cli
