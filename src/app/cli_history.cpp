// tonghop-cli history [--form F] [--unit U] [--key K] [--since YYYY-MM-DD]:
// the history of changes as CSV, newest first.
#include <cstdio>
#include <regex>

#include "app/cli_verbs.h"
#include "session/change_history.h"

namespace th::cli {

int verb_history(const Args& args) {
  session::Context ctx{files::Workspace(args.root)};
  history::Filter filter;
  if (const auto form = args.option("form")) {
    // The form narrows the history through the prefix of its table names; an unknown form ends
    // with kError and a message, before anything is read.
    const auto prefix = session::form_tables(*form);
    if (!prefix) {
      std::fprintf(stderr, "Không có biểu %s!\n", form->c_str());
      return kError;
    }
    filter.table_prefix = *prefix;
  }
  filter.unit = args.option("unit").value_or("");
  filter.key = args.option("key").value_or("");
  filter.since = args.option("since").value_or("");
  // The match must cover the whole text, so 2009-6-1 is refused; it tests the shape of the date,
  // not the calendar. An option left out and one given empty both skip this test.
  if (!filter.since.empty() && !std::regex_match(filter.since, std::regex(R"(\d{4}-\d\d-\d\d)"))) {
    std::fprintf(stderr, "Ngày %s không đúng dạng YYYY-MM-DD!\n", filter.since.c_str());
    return kUsage;
  }
  auto entries = session::read_history(ctx, filter);
  if (!entries) {
    std::fprintf(stderr, "%s\n", entries.error().c_str());
    return kError;
  }
  print_csv_row({"time", "account", "machine", "office", "command", "table", "recno", "unit", "key",
                 "field", "old", "new"});
  // A record number of 0 is shown as an empty cell, not as 0.
  for (const auto& e : *entries)
    print_csv_row({e.time, e.account, e.machine, e.office, session::shown_command(e), e.table,
                   e.recno ? std::to_string(e.recno) : std::string(), e.unit, e.key, e.field,
                   e.old_value, e.new_value});
  return kOk;
}

}  // namespace th::cli
