#pragma once
// The verbs of tonghop-cli. Each verb lives in a file cli_<verb>.cpp of its own
// and is a function int verb_<verb>(const Args&); the table of verbs in
// cli_verbs.cpp gives each its usage line and the options it takes:
//
//   {"backup", {.usage = "--form F --to DIR  copy the data file into the folder DIR",
//               .options = {"form=", "to="},
//               .run = verb_backup}},
//
// An option is named without its dashes: "name=" takes the word after it as
// its value (args.option("name")), "name" stands alone (args.flag("name")).
// .operands counts the words that are no option (dbf's FILE: args.operands).
// An option not declared, one given twice, a value missing or a stray word is
// a usage error before the verb runs: status 2 and the verb's usage line. So
// is a verb's own return of kUsage (a missing --form, say): the verb returns
// it and says nothing, run_verb prints the line.
//
// Contract of every verb: output is UTF-8; tables print as CSV (RFC 4180)
// with a header row; every message the same command shows in the window goes
// to standard error, one per line, in order; the verb returns 0 when the
// command ran to its end, 1 when it ended at an error message (status_of: a
// stop box its Ui showed), 2 for a usage error.
#include <filesystem>
#include <functional>
#include <map>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "platform/result.h"

namespace th::ui {
class ConsoleUi;
}

namespace th::cli {

/// Exit statuses of the contract.
enum Exit { kOk = 0, kError = 1, kUsage = 2 };

/// The verb's own arguments, read against its declaration.
struct Args {
  std::filesystem::path root;                  ///< the workspace root (host path)
  std::map<std::string, std::string> options;  ///< given options by name; "" for a flag
  std::vector<std::string> operands;           ///< the words that are no option, in order

  /// The value of --name, if given.
  std::optional<std::string> option(const std::string& name) const;
  /// True when --name was given.
  bool flag(const std::string& name) const;
};

/// One verb of the table (see the top of this file).
struct VerbInfo {
  std::string usage;                   ///< its arguments, two spaces, what it does
  std::vector<std::string> options{};  ///< "name=" with a value, "name" alone
  std::function<int(const Args&)> run;
  std::size_t operands = 0;  ///< words that are no option
};
/// Every verb by name.
const std::map<std::string, VerbInfo>& verbs();

/// Prints "Usage: tonghop-cli VERB ..." of verb to standard error.
void print_usage(const std::string& verb);

/// Reads words against the declaration of verb: the arguments, or why they do
/// not fit it ("Unknown option: --xlsx").
Result<Args> parse_args(const std::string& verb, const std::filesystem::path& root,
                        const std::vector<std::string>& words);
/// The same, with the reason on standard error when they do not fit.
std::optional<Args> read_args(const std::string& verb, const std::filesystem::path& root,
                              const std::vector<std::string>& words);

/// Runs verb with words in the workspace at root, which the caller has
/// entered: the verb's status, a usage error with its usage line printed.
int run_verb(const std::string& verb, const std::filesystem::path& root,
             const std::vector<std::string>& words);

/// kError once ui showed a stop box (the command ended at an error message), else kOk.
int status_of(const ui::ConsoleUi& ui);

/// tonghop-cli append
int verb_append(const Args& args);
/// tonghop-cli backup
int verb_backup(const Args& args);
/// tonghop-cli blank
int verb_blank(const Args& args);
/// tonghop-cli check
int verb_check(const Args& args);
/// tonghop-cli consolidate
int verb_consolidate(const Args& args);
/// tonghop-cli dbf
int verb_dbf(const Args& args);
/// tonghop-cli demo
int verb_demo(const Args& args);
/// tonghop-cli history
int verb_history(const Args& args);
/// tonghop-cli ia
int verb_ia(const Args& args);
/// tonghop-cli iiia
int verb_iiia(const Args& args);
/// tonghop-cli init-demo
int verb_init_demo(const Args& args);
/// tonghop-cli install-files
int verb_install_files(const Args& args);
/// tonghop-cli leave
int verb_leave(const Args& args);
/// tonghop-cli listing
int verb_listing(const Args& args);
/// tonghop-cli normalise
int verb_normalise(const Args& args);
/// tonghop-cli password
int verb_password(const Args& args);
/// tonghop-cli paths
int verb_paths(const Args& args);
/// tonghop-cli rules
int verb_rules(const Args& args);
/// tonghop-cli relation
int verb_relation(const Args& args);
/// tonghop-cli select
int verb_select(const Args& args);
/// tonghop-cli totals
int verb_totals(const Args& args);

/// Writes one CSV field (RFC 4180 quoting) to out.
void csv_field(std::string& out, std::string_view field);
/// A CSV row: its fields, each written by csv_field, and "\n" (not CRLF).
std::string csv_line(const std::vector<std::string>& fields);
/// Writes csv_line(fields) to standard output.
void print_csv_row(const std::vector<std::string>& fields);

}  // namespace th::cli
