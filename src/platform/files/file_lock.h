#pragma once
// Locks of the operating system on files, and whether a process still runs.
// A lock belongs to the open file: the system drops it when the holder closes
// it, exits or is killed, so that no marker outlives its process.
#include <cstdint>
#include <filesystem>
#include <string>

#include "platform/result.h"

namespace th::files {

/// An exclusive lock on a file, held from a successful try_lock() until
/// release() or the end of the object. Locks of two objects conflict even
/// within one process. On Windows the lock covers one byte far beyond any
/// content, so that the locked file can still be read and written.
class FileLock {
 public:
  FileLock() = default;
  FileLock(const FileLock&) = delete;
  FileLock& operator=(const FileLock&) = delete;
  FileLock(FileLock&& o) noexcept;
  FileLock& operator=(FileLock&& o) noexcept;
  ~FileLock() { release(); }

  /// Takes the lock on path without waiting; create makes a missing file.
  /// The lock is not held when another holds it (error stays a success) or
  /// the file cannot be opened (error holds the host's reason and its kind).
  static FileLock try_lock(const std::filesystem::path& path, bool create, Status* error = nullptr);
  /// True while the lock is held.
  bool held() const;
  /// False once the locked file was removed from its directory, where a
  /// lock on it no longer stands for the name.
  bool still_named() const;
  /// Drops the lock and closes the file.
  void release();

 private:
#ifdef _WIN32
  void* handle_ = reinterpret_cast<void*>(static_cast<std::intptr_t>(-1));
#else
  int fd_ = -1;
#endif
  std::filesystem::path path_;
};

/// The id of this process.
unsigned long current_process_id();
/// Whether a process of that id runs on this machine (a process that runs
/// but is not ours to signal counts as running).
bool process_running(unsigned long pid);

}  // namespace th::files
