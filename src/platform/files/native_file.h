#pragma once
// The few calls into the host's file API that the table engine and the
// whole-file replacement stand on, with one implementation for POSIX and one
// for Win32 (wide paths, FlushFileBuffers, MoveFileExW with write-through).
// Everything above them is the same on both.
#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <optional>
#include <string>
#include <string_view>

#include "platform/result.h"

namespace th::files {

/// An open file of the host; closes itself. On Windows it is opened with
/// every sharing mode, so that a table can be renamed over while another
/// handle still reads or writes the old file, as on POSIX.
class NativeFile {
 public:
  /// How open() opens: an existing file to read, an existing file to write
  /// in place (no create, no truncate), or a new file that must not exist.
  enum class Access { Read, Write, CreateNew };

  NativeFile() = default;
  NativeFile(const NativeFile&) = delete;
  NativeFile& operator=(const NativeFile&) = delete;
  NativeFile(NativeFile&& o) noexcept : handle_(o.handle_) { o.handle_ = kClosed; }
  NativeFile& operator=(NativeFile&& o) noexcept {
    if (this != &o) {
      close();
      handle_ = o.handle_;
      o.handle_ = kClosed;
    }
    return *this;
  }
  ~NativeFile() { close(); }

  /// Opens path; the failure is the host's reason. For CreateNew, existed
  /// (when given) tells whether it failed because the file was there.
  Status open(const std::filesystem::path& path, Access access, bool* existed = nullptr);
  /// True between a successful open() and close().
  bool is_open() const { return handle_ != kClosed; }
  /// The size of the open file when it is a regular file, else nothing.
  std::optional<std::uint64_t> regular_file_size() const;
  /// Reads up to n bytes from the current position into p; fills got with
  /// the count read (short only at the end of the file).
  Status read(char* p, std::size_t n, std::size_t& got);
  /// Writes the whole of bytes at offset.
  Status write_at(std::uint64_t offset, std::string_view bytes);
  /// Flushes what was written through every cache to the disk.
  Status sync();
  /// Closes the file; the failure a close reports (a late write error).
  Status close();

 private:
#ifdef _WIN32
  using Handle = void*;
  static inline Handle const kClosed = reinterpret_cast<Handle>(static_cast<std::intptr_t>(-1));
#else
  using Handle = int;
  static constexpr Handle kClosed = -1;
#endif
  Handle handle_ = kClosed;
};

/// Renames from over to, replacing to when it exists; the new name is on the
/// disk when this returns (write-through on Windows, the directory flushed
/// on POSIX).
Status rename_over(const std::filesystem::path& from, const std::filesystem::path& to);

/// Flushes the entries of directory dir (a file made or renamed in it) to the
/// disk. Windows has no such call: its renames are written through instead.
Status sync_directory(const std::filesystem::path& dir);

#ifdef _WIN32
/// The spelling under which directory dir holds name, from one look-up: the
/// file system matches names without regard to case itself, so no scan of
/// the directory is needed. Nothing when there is no such entry.
std::optional<std::string> held_name(const std::filesystem::path& dir, std::string_view name);
#endif

/// The id of this process, to make the names of temporary files unique.
unsigned long process_id();

/// Lets a write past the process's file-size limit fail with EFBIG, as a full
/// disk fails, instead of killing the process with SIGXFSZ: the command then
/// ends at its message and removes what it began. Called once at start-up.
void fail_writes_past_size_limit();

/// The kind of failure a C library error number tells (ENOSPC: a full disk).
ErrorKind kind_of_errno(int error_number);

}  // namespace th::files
