/*
 * Lets one process at a time hold a workspace, while further holds inside that process share the
 * same lock. acquire looks the root up in a registry of weak pointers and asks the operating
 * system only when no live hold is found. The registry never keeps a lock alive; the WorkspaceLock
 * objects do.
 */
#include "platform/files/workspace_lock.h"

#include <map>
#include <mutex>
#include <system_error>

#include "platform/files/file_lock.h"

namespace th::files {
namespace fs = std::filesystem;

struct WorkspaceLock::Shared {
  FileLock lock;
};

namespace {

// The locks this process holds, by root: a command that takes the lock
// inside another that holds it must not find itself in the way.
std::mutex registry_mutex;
std::map<fs::path, std::weak_ptr<WorkspaceLock::Shared>>& registry() {
  static std::map<fs::path, std::weak_ptr<WorkspaceLock::Shared>> held;
  return held;
}

// Brings the spellings of one root to a single key, or a nested acquire would miss the lock
// already held: "/srv/huyen/" and "/srv/huyen" both end as "/srv/huyen".
fs::path key_of(const fs::path& root) {
  std::error_code ec;
  fs::path key = fs::weakly_canonical(root, ec);
  if (ec) key = fs::absolute(root).lexically_normal();
  return key.has_filename() ? key : key.parent_path();
}

}  // namespace

fs::path WorkspaceLock::lock_file(const fs::path& root) {
  return root / "tonghop.lock";
}

Result<WorkspaceLock> WorkspaceLock::acquire(const fs::path& root) {
  const fs::path key = key_of(root);
  // Covers both the look-up and the registration, so two threads cannot both miss and compete for
  // the file.
  std::lock_guard guard(registry_mutex);
  if (auto shared = registry()[key].lock()) return WorkspaceLock(std::move(shared));
  Status error;
  FileLock lock = FileLock::try_lock(lock_file(root), true, &error);
  if (!lock.held()) {
    // An error filled in by try_lock is passed on; a lock not held without one counts as busy.
    if (!error)
      return Result<WorkspaceLock>::failure(lock_file(root).string() + ": " + error.error,
                                            error.kind);
    return Result<WorkspaceLock>::failure(kBusy);
  }
  auto shared = std::make_shared<Shared>();
  shared->lock = std::move(lock);
  registry()[key] = shared;
  return WorkspaceLock(std::move(shared));
}

}  // namespace th::files
