// tonghop-cli rules --form F [--relation]: every rule of the form's rule
// table (with --relation, of QT1A_1B.dbf) in stored order, tried on the
// current data file as the workbench of the maintenance dialog tries them,
// as sothutu,deleted,status,flagged,qui_tac. status is "ok" or why the rule
// cannot run in a check; flagged is the number of records it flags, empty
// with a fault or without a data file (then named on standard error).
// Nothing is written.
#include <cstdio>
#include <string>

#include "app/cli_forms.h"
#include "app/cli_verbs.h"
#include "checking/rule_dry_run.h"
#include "platform/text/tcvn3.h"
#include "platform/text/xbase_text.h"
#include "tables/open_table.h"

namespace th::cli {

int verb_rules(const Args& args) {
  const auto form = args.option("form");
  if (!form || !is_form_number(*form)) return kUsage;
  session::Context ctx{files::Workspace(args.root)};
  ctx.sobieu = *form;
  const auto target = args.flag("relation") ? checking::relation_rule_target(ctx)
                                            : *checking::form_rule_target(ctx, *form);
  if (!ctx.fs.exists(target.table)) {
    std::fprintf(stderr, "Không có tệp %s!\n", target.table.str().c_str());
    return kError;
  }
  auto table = tables::open_table(ctx.fs, target.table, dbf::Mode::ReadOnly);
  if (!table) {
    std::fprintf(stderr, "%s\n", table.error().c_str());
    return kError;
  }
  const auto run = checking::dry_run(ctx, target, *table);
  // Without a data file the empty counts say it; a data file that cannot be
  // read is an error of the command.
  const bool damaged = !run.error.empty() && !run.data_missing;
  if (damaged) std::fprintf(stderr, "%s\n", run.error.c_str());
  const int sothutu = table->field("sothutu"), qui_tac = table->field("qui_tac");
  print_csv_row({"sothutu", "deleted", "status", "flagged", "qui_tac"});
  for (std::uint32_t r = 1; r <= table->record_count(); ++r) {
    const auto& trial = run.rules[r - 1];
    print_csv_row({std::string(text::trim(table->raw(r, sothutu))), table->deleted(r) ? "1" : "0",
                   trial.fault.empty() ? "ok" : trial.fault,
                   trial.flagged ? std::to_string(*trial.flagged) : std::string(),
                   text::tcvn3_to_utf8(text::rtrim(table->raw(r, qui_tac)))});
  }
  return damaged ? kError : kOk;
}

}  // namespace th::cli
