/*
 * Holds the table of verbs and carries a command line from words to exit status. The table says
 * for each verb which options and how many operands it takes and which function runs it; parsing,
 * usage texts and dispatch all read it, so they cannot disagree. parse_args turns words into Args
 * or a reason, read_args prints that reason, and run_verb calls the verb and adds the usage line
 * when the status is kUsage. The CSV helpers build a whole row in memory before it is written.
 */
#include "app/cli_verbs.h"

#include <cstdio>
#include <set>
#include <utility>

#include "app/cli_forms.h"
#include "platform/ui/console_ui.h"

namespace th::cli {

const std::map<std::string, VerbInfo>& verbs() {
  // Built on the first call and kept until the program ends, so references and iterators into it
  // stay valid. An option name ending in "=" takes the next word as its value; one without it is a
  // plain flag. The map keeps the verbs sorted by name, which is also their order in the help.
  static const std::map<std::string, VerbInfo> all{
      {"append",
       {.usage = "--form F --from FILE [--yes]  append another table to the data file; without "
                 "--yes only the exchange check is shown",
        .options = {"form=", "from=", "yes"},
        .run = verb_append}},
      {"backup",
       {.usage = "--form F --to DIR  copy the data file into the folder DIR",
        .options = {"form=", "to="},
        .run = verb_backup}},
      {"blank",
       {.usage =
            "--form F [--pdf FILE]  a blank form's print table as CSV; --pdf renders its layout",
        .options = {"form=", "pdf="},
        .run = verb_blank}},
      {"check", {.usage = kCheckUsage, .options = {"form=", "summary"}, .run = verb_check}},
      {"consolidate",
       {.usage = "--form F --from DIR [--yes]  append every data file of the folder DIR that "
                 "passes its checks, in one write; prints file,office,form,period,records,"
                 "outcome,reason; without --yes nothing is appended",
        .options = {"form=", "from=", "yes"},
        .run = verb_consolidate}},
      {"dbf",
       {.usage = "[--info] FILE  the table at a host path as CSV, or its structure",
        .options = {"info"},
        .run = verb_dbf,
        .operands = 1}},
      {"demo",
       {.usage = "the demo's main job: period 6/2009, form 01A, error listing, totals by article "
                 "to .xls and PDF",
        .run = verb_demo}},
      {"history",
       {.usage = "[--form F] [--unit U] [--key K] [--since YYYY-MM-DD]  the history of changes as "
                 "CSV time,account,machine,office,command,table,recno,unit,key,field,old,new, "
                 "newest first",
        .options = {"form=", "unit=", "key=", "since="},
        .run = verb_history}},
      {"ia",
       {.usage = "[--form 01A|01B] [--notes] [--xls] [--pdf FILE]  Phần IA of the inter-agency "
                 "report: the 41 rows as SoTT,Vu,BiCan, or its data notes",
        .options = {"form=", "notes", "xls", "pdf="},
        .run = verb_ia}},
      {"iiia",
       {.usage = "[--form 01A|01B] [--import FILE] [--notes] [--xls] [--pdf FILE]  Phần IIIA: the "
                 "15 chapter rows as SoTT,c1,...,c8 (--import: the 4A file from FILE)",
        .options = {"form=", "import=", "notes", "xls", "pdf="},
        .run = verb_iiia}},
      {"init-demo",
       {.usage =
            "[--force]  lay out the demo workspace (sources: $TONGHOP_WORKSPACE, else the "
            "delivered files beside the program); --force keeps a copy of the data files there",
        .options = {"force"},
        .run = verb_init_demo}},
      {"install-files",
       {.usage = "[--demo]  bring the delivered files into the tree: a new tree gets them all "
                 "(--demo: with the demo's data), an existing one the missing tables and the "
                 "current layouts and help, its data files, rules, users and password untouched",
        .options = {"demo"},
        .run = verb_install_files}},
      {"leave",
       {.usage = "[--full] [--form F]  leave the form family (--full: the program)",
        .options = {"full", "form="},
        .run = verb_leave}},
      {"listing",
       {.usage = kListingUsage,
        .options = {"form=", "restricted", "duplicates"},
        .run = verb_listing}},
      {"normalise", {.usage = kFormUsage, .options = {"form="}, .run = verb_normalise}},
      {"password",
       {.usage = "set the system password: typed twice without echo, or one line of standard input",
        .run = verb_password}},
      {"paths",
       {.usage = "--form F [--level TEXT]  the working-file names of a form",
        .options = {"form=", "level="},
        .run = verb_paths}},
      {"relation", {.usage = kRelationUsage, .options = {"form="}, .run = verb_relation}},
      {"rules",
       {.usage = "--form F [--relation]  the rules of the form's table (or of the 01A-01B "
                 "relation) with their faults and the records each flags in the current data file",
        .options = {"form=", "relation"},
        .run = verb_rules}},
      {"select",
       {.usage =
            "--form F [--month M --year YYYY]  choose a period and a form; prints the title line",
        .options = {"form=", "month=", "year="},
        .run = verb_select}},
      {"totals",
       {.usage = "--form F --by article|chapter|group|unit [--compare [--columns c1,c3,...]] "
                 "[--xls] [--pdf FILE], or --form 01C --by line|unit [...]  totals of the "
                 "current period's data file as CSV (--compare: beside the same period a year "
                 "earlier); --xls writes the spreadsheet, --pdf the layout",
        .options = {"form=", "by=", "compare", "columns=", "xls", "pdf="},
        .run = verb_totals}},
  };
  return all;
}

// Gives nothing only when the option was not on the command line. A flag that was given yields an
// empty string here, because flags and valued options share one map.
std::optional<std::string> Args::option(const std::string& name) const {
  const auto it = options.find(name);
  if (it == options.end()) return std::nullopt;
  return it->second;
}

bool Args::flag(const std::string& name) const {
  return options.contains(name);
}

// The verb has to be in the table: at() throws std::out_of_range for any other name. main looks
// the name up first.
void print_usage(const std::string& verb) {
  std::fprintf(stderr, "Usage: tonghop-cli %s %s\n", verb.c_str(), verbs().at(verb).usage.c_str());
}

// Stops at the first word that does not fit and names it in the failure; nothing is printed here.
// Form numbers, dates and other values are not judged, that is left to the verb.
Result<Args> parse_args(const std::string& verb, const std::filesystem::path& root,
                        const std::vector<std::string>& words) {
  const VerbInfo& info = verbs().at(verb);
  std::set<std::string> flags, valued;
  // Sorts the declared names into two sets and drops the "=": "form=" becomes "form" in valued,
  // "yes" goes to flags unchanged.
  for (const auto& o : info.options)
    (o.ends_with('=') ? valued : flags).insert(o.ends_with('=') ? o.substr(0, o.size() - 1) : o);
  Args args{root, {}, {}};
  const auto refuse = [](const std::string& why, const std::string& word) {
    return Result<Args>::failure(why + ": " + word);
  };
  for (std::size_t i = 0; i < words.size(); ++i) {
    const std::string& w = words[i];
    if (!w.starts_with("--")) {
      if (args.operands.size() == info.operands) return refuse("Unexpected argument", w);
      args.operands.push_back(w);
      continue;
    }
    // The rest of the word is the name, taken whole: "--form=01A" asks for an option "form=01A"
    // and is refused as unknown, as is a bare "--". The value has to be a word of its own.
    const std::string name = w.substr(2);
    if (!flags.contains(name) && !valued.contains(name)) return refuse("Unknown option", w);
    if (args.options.contains(name)) return refuse("Repeated option", w);
    // Keeps words[++i] below within the vector. Only the presence of a next word is tested, not
    // its look: "--form --yes" stores "--yes" as the form and sets no flag.
    if (valued.contains(name) && i + 1 == words.size()) return refuse("No value given to", w);
    args.options[name] = valued.contains(name) ? words[++i] : std::string();
  }
  // Too many operands were refused in the loop, so a difference here means too few, as for dbf
  // without its FILE.
  if (args.operands.size() != info.operands) return Result<Args>::failure("Missing argument");
  return args;
}

std::optional<Args> read_args(const std::string& verb, const std::filesystem::path& root,
                              const std::vector<std::string>& words) {
  auto args = parse_args(verb, root, words);
  if (!args) {
    std::fprintf(stderr, "%s\n", args.error().c_str());
    return std::nullopt;
  }
  return std::move(args).value();
}

// Parses the words itself, so it does not depend on an earlier read_args. The usage line follows
// both a parse failure, after its reason, and a verb that returns kUsage on its own, for instance
// for a form number it does not take.
int run_verb(const std::string& verb, const std::filesystem::path& root,
             const std::vector<std::string>& words) {
  const auto args = read_args(verb, root, words);
  const int status = args ? verbs().at(verb).run(*args) : kUsage;
  if (status == kUsage) print_usage(verb);
  return status;
}

// Only stop boxes make the status an error; a run that showed other messages alone still ends with
// kOk.
int status_of(const ui::ConsoleUi& ui) {
  return ui.stop_boxes_shown() > 0 ? kError : kOk;
}

// Appends to out, so a row grows in one string. Quotes are added only when the field holds a
// comma, a quote or a line break, and inner quotes are doubled: a,"b" becomes "a,""b""". An empty
// field adds nothing.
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

// The comma goes before every field but the first, so empty fields keep their place: the fields a,
// an empty one and b,c give a,,"b,c" and a newline. No fields at all give a bare newline.
std::string csv_line(const std::vector<std::string>& fields) {
  std::string line;
  for (std::size_t i = 0; i < fields.size(); ++i) {
    if (i) line += ',';
    csv_field(line, fields[i]);
  }
  line += '\n';
  return line;
}

// Written by length rather than through a %s format, so a zero byte within a field would not cut
// the row short.
void print_csv_row(const std::vector<std::string>& fields) {
  const std::string line = csv_line(fields);
  std::fwrite(line.data(), 1, line.size(), stdout);
}

}  // namespace th::cli
