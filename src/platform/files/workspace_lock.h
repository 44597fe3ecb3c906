#pragma once
// One writer at a time in a workspace. Every command that writes a table of
// the workspace holds its lock, a lock of the operating system on the file
// tonghop.lock in the root: a second program that would write at the same
// time is refused, and a program that is killed drops the lock with its
// files. Readers never take it.
#include <filesystem>
#include <memory>
#include <string>

#include "platform/result.h"

namespace th::files {

/// A hold on the lock of one workspace. Holds taken in one process on one
/// root share its lock, which goes when the last of them goes.
class WorkspaceLock {
 public:
  /// The message of a command refused because another program writes.
  static constexpr const char* kBusy =
      "Dữ liệu đang được một chương trình khác sử dụng, hãy thử lại sau!";

  /// Takes the lock of the workspace at root without waiting: kBusy when
  /// another program holds it, the host's reason when it cannot be taken.
  static Result<WorkspaceLock> acquire(const std::filesystem::path& root);
  /// The file that carries the lock.
  static std::filesystem::path lock_file(const std::filesystem::path& root);

  WorkspaceLock(WorkspaceLock&&) noexcept = default;
  WorkspaceLock& operator=(WorkspaceLock&&) noexcept = default;

  /// What the holds of one root share: the lock itself.
  struct Shared;

 private:
  explicit WorkspaceLock(std::shared_ptr<Shared> shared) : shared_(std::move(shared)) {}
  std::shared_ptr<Shared> shared_;
};

}  // namespace th::files
