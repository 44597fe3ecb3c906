/*
 * Turns a verb's name and a root folder into a held lock, an empty optional or a failure text. The
 * verbs that only read tidy the workspace without a lock; the others pass true to tidy_workspace
 * only once the lock is held.
 */
#include "app/cli_workspace.h"

#include <system_error>

#include "session/context.h"
#include "session/fault_message.h"
#include "tables/workspace_tidy.h"

namespace th::cli {
namespace fs = std::filesystem;

namespace {

bool reads_only(std::string_view verb) {
  return verb == "paths" || verb == "history";
}

}  // namespace

Result<std::optional<files::WorkspaceLock>> enter_workspace(std::string_view verb,
                                                            const fs::path& root) {
  using R = Result<std::optional<files::WorkspaceLock>>;
  if (verb == "dbf") return std::optional<files::WorkspaceLock>();
  std::error_code ec;
  // A folder that could not be made raises nothing here: the directory test that follows catches
  // it and reports the root.
  if ((verb == "init-demo" || verb == "install-files") && !fs::exists(root, ec))
    fs::create_directories(root, ec);
  if (!fs::is_directory(root, ec)) return R::failure("Không có thư mục: " + root.string() + "!");
  if (reads_only(verb)) {
    tables::tidy_workspace(files::Workspace(root), false);
    return std::optional<files::WorkspaceLock>();
  }
  auto lock = files::WorkspaceLock::acquire(root);
  // A busy lock already carries its message; other failures are worded from their error data and
  // keep their kind.
  if (!lock && lock.error() == files::WorkspaceLock::kBusy) return R::failure(lock.error());
  if (!lock) {
    // A workspace on a read-only medium, say: told by its logical path.
    const session::Context ctx{files::Workspace(root)};
    const auto file = files::LogicalPath(std::string(files::kRoot)) / "tonghop.lock";
    return R::failure(session::fault_message(ctx, lock.error_data(), file), lock.kind());
  }
  tables::tidy_workspace(files::Workspace(root), true);
  return std::optional<files::WorkspaceLock>(std::move(lock).value());
}

}  // namespace th::cli
