// tonghop-cli [--root DIR] VERB ...: the commands of the program without a window.
#include <cstdio>
#include <exception>
#include <iostream>

#include "app/cli_forms.h"
#include "app/cli_verbs.h"
#include "app/cli_workspace.h"
#include "platform/files/fault_log.h"
#include "platform/files/host_text.h"
#include "platform/files/workspace.h"
#include "platform/ui/console_ui.h"
#include "session/change_history.h"
#include "session/fault_message.h"

namespace th::cli {

const std::map<std::string, VerbInfo>& verbs() {
  static const std::map<std::string, VerbInfo> all{
      {"append",
       {"--form F --from FILE [--yes]  append another table to the data file; without --yes "
        "only the exchange check is shown",
        verb_append}},
      {"backup", {"--form F --to DIR  copy the data file into the folder DIR", verb_backup}},
      {"blank",
       {"--form F [--pdf FILE]  a blank form's print table as CSV; --pdf renders its layout",
        verb_blank}},
      {"check", {kFormUsage, verb_check}},
      {"dbf", {"[--info] FILE  the table at a host path as CSV, or its structure", verb_dbf}},
      {"demo",
       {"the demo's main job: period 6/2009, form 01A, error listing, totals by "
        "article to .xls and PDF",
        verb_demo}},
      {"history",
       {"[--form F] [--unit U] [--key K] [--since YYYY-MM-DD]  the history of changes as CSV "
        "time,account,machine,office,command,table,recno,unit,key,field,old,new, newest first",
        verb_history}},
      {"ia",
       {"[--form 01A|01B] [--notes] [--xls] [--pdf FILE]  Phần IA of the inter-agency "
        "report: the 41 rows as SoTT,Vu,BiCan, or its data notes",
        verb_ia}},
      {"iiia",
       {"[--form 01A|01B] [--import FILE] [--notes] [--xls] [--pdf FILE]  Phần IIIA: "
        "the 15 chapter rows as SoTT,c1,...,c8 (--import: the 4A file from FILE)",
        verb_iiia}},
      {"init-demo",
       {"[--force]  lay out the demo workspace (sources: $TONGHOP_WORKSPACE, else the "
        "delivered files beside the program); --force keeps a copy of the data files there",
        verb_init_demo}},
      {"install-files",
       {"[--demo]  bring the delivered files into the tree: a new tree gets them all (--demo: "
        "with the demo's data), an existing one the missing tables and the current layouts "
        "and help, its data files, rules, users and password untouched",
        verb_install_files}},
      {"leave", {"[--full] [--form F]  leave the form family (--full: the program)", verb_leave}},
      {"listing", {kListingUsage, verb_listing}},
      {"normalise", {kFormUsage, verb_normalise}},
      {"password",
       {"set the system password: typed twice without echo, or one line of standard input",
        verb_password}},
      {"paths", {"--form F [--level TEXT]  the working-file names of a form", verb_paths}},
      {"relation", {kRelationUsage, verb_relation}},
      {"rules",
       {"--form F [--relation]  the rules of the form's table (or of the 01A-01B relation) "
        "with their faults and the records each flags in the current data file",
        verb_rules}},
      {"select",
       {"--form F [--month M --year YYYY]  choose a period and a form; prints the title line",
        verb_select}},
      {"totals",
       {"--form F --by article|chapter|group|unit [--xls] [--pdf FILE], or --form 01C --by "
        "line|unit [...]  totals of the current period's data file as CSV; --xls writes the "
        "spreadsheet, --pdf the layout",
        verb_totals}},
  };
  return all;
}

std::optional<std::string> Args::option(const std::string& name) const {
  for (std::size_t i = 0; i + 1 < words.size(); ++i)
    if (words[i] == "--" + name) return words[i + 1];
  return std::nullopt;
}

bool Args::flag(const std::string& name) const {
  for (const auto& w : words)
    if (w == "--" + name) return true;
  return false;
}

std::vector<std::string> Args::positional(const std::vector<std::string>& with_value) const {
  std::vector<std::string> out;
  for (std::size_t i = 0; i < words.size(); ++i) {
    const auto& w = words[i];
    if (w.rfind("--", 0) == 0) {
      for (const auto& v : with_value)
        if (w == "--" + v) ++i;
      continue;
    }
    out.push_back(w);
  }
  return out;
}

void csv_field(std::string& out, std::string_view field) {
  if (field.find_first_of(",\"\r\n") == std::string_view::npos) {
    out += field;
    return;
  }
  out += '"';
  for (char c : field) {
    if (c == '"') out += '"';
    out += c;
  }
  out += '"';
}

void print_csv_row(const std::vector<std::string>& fields) {
  std::string line;
  for (std::size_t i = 0; i < fields.size(); ++i) {
    if (i) line += ',';
    csv_field(line, fields[i]);
  }
  line += '\n';
  std::fwrite(line.data(), 1, line.size(), stdout);
}

namespace {

void usage(std::FILE* to) {
  std::fprintf(to,
               "Usage: tonghop-cli [--root DIR] [--verbose] VERB [ARGS...]\n"
               "       tonghop-cli --version\n\n"
               "The workspace root (C:\\huyen) is DIR, else $TONGHOP_ROOT, else ~/huyen.\n"
               "The details of faults go to C:\\huyen\\K362_09\\data\\tonghop.log, and with\n"
               "--verbose to standard error too.\n\nVerbs:\n");
  for (const auto& [name, info] : verbs())
    std::fprintf(to, "  %-10s %s\n", name.c_str(), info.usage.c_str());
}

}  // namespace
}  // namespace th::cli

int main(int argc, char** argv) {
  using namespace th::cli;
  th::files::use_utf8_io(argc, argv);
  std::optional<std::string> root;
  bool verbose = false;
  int i = 1;
  for (; i < argc; ++i) {
    std::string a = argv[i];
    if (a == "--help" || a == "-h") {
      usage(stdout);
      return kOk;
    }
    if (a == "--version") {
      std::printf("tonghop-cli %s\n", TH_VERSION);
      return kOk;
    }
    if (a == "--verbose") {
      verbose = true;
      continue;
    }
    if (a == "--root") {
      if (i + 1 >= argc) {
        usage(stderr);
        return kUsage;
      }
      root = argv[++i];
      continue;
    }
    break;
  }
  if (i >= argc) {
    usage(stderr);
    return kUsage;
  }
  auto it = verbs().find(argv[i]);
  if (it == verbs().end()) {
    std::fprintf(stderr, "Unknown verb: %s\n", argv[i]);
    usage(stderr);
    return kUsage;
  }
  Args args;
  args.root = th::files::Workspace::default_root(root);
  const th::session::Context workspace{th::files::Workspace(args.root)};
  if (auto log = workspace.fs.host(workspace.paths.fault_log))
    th::files::FaultLog::open(*log, verbose);
  for (++i; i < argc; ++i) args.words.emplace_back(argv[i]);
  if (args.flag("help")) {
    std::printf("tonghop-cli %s %s\n", it->first.c_str(), it->second.usage.c_str());
    return kOk;
  }
  try {
    const auto entered = enter_workspace(it->first, args.root);
    if (!entered) {
      std::fprintf(stderr, "%s\n", entered.error().c_str());
      return kError;
    }
    // A verb that writes has its changes recorded under its name.
    std::optional<th::session::ChangeHistory> history;
    if (entered.value().has_value() && it->first != "init-demo")
      history.emplace(workspace, it->first);
    const int status = it->second.run(args);
    // However a verb ends, a stop box it showed made it end at an error message.
    return status == kOk && th::ui::ConsoleUi::errors_shown() > 0 ? kError : status;
  } catch (const std::exception& e) {
    // Same rule as the window: a fault ends the command with a message, never a crash.
    std::fprintf(stderr, "%s\n", th::session::fault_message(workspace, e).c_str());
    return kError;
  }
}
