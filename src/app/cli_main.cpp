// tonghop-cli [--root DIR] VERB ...: the commands of the program without a window.
#include <algorithm>
#include <cstdio>
#include <exception>
#include <iostream>

#include "app/cli_verbs.h"
#include "app/cli_workspace.h"
#include "platform/files/fault_log.h"
#include "platform/files/host_text.h"
#include "platform/files/native_file.h"
#include "platform/files/workspace.h"
#include "session/change_history.h"
#include "session/fault_message.h"

namespace th::cli {
namespace {

// Takes the stream from its caller: help that was asked for goes to standard output, the same text
// after a mistake to standard error, so it never mixes with a verb's CSV.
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
  th::files::fail_writes_past_size_limit();
  std::optional<std::string> root;
  bool verbose = false;
  int i = 1;
  // Global options count only before the verb; the first word that is none of them stops the loop
  // with i on it. For "--root D totals --form 01A" i runs 1, 2, 3 and stops at "totals". A
  // misspelt option stops it too and is then told as an unknown verb. A second --root replaces the
  // first.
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
      // Checked before ++i, since argv[argc] is a null pointer that cannot become a string.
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
  const std::string verb = it->first;
  std::vector<std::string> words(argv + i + 1, argv + argc);
  const auto root_dir = th::files::Workspace::default_root(root);
  const th::session::Context workspace{th::files::Workspace(root_dir)};
  if (auto log = workspace.fs.host(workspace.paths.fault_log))
    th::files::FaultLog::open(*log, verbose);
  // Looked for among all words after the verb and before they are parsed, so help is given even
  // when the other arguments are wrong.
  if (std::find(words.begin(), words.end(), "--help") != words.end()) {
    std::printf("tonghop-cli %s %s\n", verb.c_str(), it->second.usage.c_str());
    return kOk;
  }
  // A usage error is told before the workspace is touched.
  if (!read_args(verb, root_dir, words)) {
    print_usage(verb);
    return kUsage;
  }
  try {
    // The result has two layers: a failure ends the command with its message, while a success may
    // still hold nothing, and then no history is recorded. The history object lives in this block,
    // so it outlasts run_verb and is gone before the handler below runs.
    const auto entered = enter_workspace(verb, root_dir);
    if (!entered) {
      std::fprintf(stderr, "%s\n", entered.error().c_str());
      return kError;
    }
    // A verb that writes has its changes recorded under its name.
    std::optional<th::session::ChangeHistory> history;
    if (entered.value().has_value() && verb != "init-demo") history.emplace(workspace, verb);
    return run_verb(verb, root_dir, words);
  } catch (const std::exception& e) {
    // Same rule as the window: a fault ends the command with a message, never a crash.
    std::fprintf(stderr, "%s\n", th::session::fault_message(workspace, e).c_str());
    return kError;
  }
}
