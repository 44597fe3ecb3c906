#pragma once
// The verbs of tonghop-cli. Each verb lives in a file cli_<verb>.cpp of its own;
// cli_main.cpp holds the table of verbs, parses the common options and
// dispatches.
//
// Contract of every verb: output is UTF-8; tables print as CSV (RFC 4180)
// with a header row; every message the same command shows in the window goes
// to standard error, one per line, in order; exit 0 when the command ran to
// its end, 1 when it ended at an error message, 2 for a usage error.
#include <filesystem>
#include <functional>
#include <map>
#include <optional>
#include <string>
#include <vector>

namespace th::cli {

/// Exit statuses of the contract.
enum Exit { kOk = 0, kError = 1, kUsage = 2 };

/// The command line after the common options: the verb's own arguments.
struct Args {
  std::filesystem::path root;      ///< the workspace root (host path)
  std::vector<std::string> words;  ///< arguments after the verb

  /// The value after --name, if given.
  std::optional<std::string> option(const std::string& name) const;
  /// True when --name stands among the arguments.
  bool flag(const std::string& name) const;
  /// Arguments that are neither options nor option values (values of the
  /// options named in with_value are skipped).
  std::vector<std::string> positional(const std::vector<std::string>& with_value = {}) const;
};

/// One verb of the table: one line of usage and the function that runs it.
struct VerbInfo {
  std::string usage;
  std::function<int(const Args&)> run;
};
/// Every verb by name.
const std::map<std::string, VerbInfo>& verbs();

/// tonghop-cli append
int verb_append(const Args& args);
/// tonghop-cli backup
int verb_backup(const Args& args);
/// tonghop-cli blank
int verb_blank(const Args& args);
/// tonghop-cli check
int verb_check(const Args& args);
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
/// Writes a CSV row followed by CRLF-less "\n" to standard output.
void print_csv_row(const std::vector<std::string>& fields);

}  // namespace th::cli
