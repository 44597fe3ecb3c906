// The POSIX side of native_file.h.
#ifndef _WIN32
#include <fcntl.h>
#include <signal.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <cstring>

#include "platform/files/native_file.h"

namespace th::files {
namespace {

// Reads errno itself, so it has to run before any other call that could change errno.
Status failure() {
  return Status::failure(std::strerror(errno), kind_of_errno(errno));
}

}  // namespace

// Closes any descriptor still held first, so reopening the same object leaks nothing. O_EXCL makes
// the creating mode refuse a name that is already there, and only that refusal sets existed to
// true.
Status NativeFile::open(const std::filesystem::path& path, Access access, bool* existed) {
  close();
  if (existed) *existed = false;
  const int flags = access == Access::Read    ? O_RDONLY
                    : access == Access::Write ? O_RDWR
                                              : O_WRONLY | O_CREAT | O_EXCL;
  handle_ = ::open(path.c_str(), flags | O_CLOEXEC, 0666);
  if (handle_ >= 0) return Status::success();
  if (existed) *existed = errno == EEXIST;
  return failure();
}

std::optional<std::uint64_t> NativeFile::regular_file_size() const {
  struct stat st {};
  if (::fstat(handle_, &st) != 0 || !S_ISREG(st.st_mode)) return std::nullopt;
  return static_cast<std::uint64_t>(st.st_size);
}

// Loops because ::read may give fewer bytes than asked. Success with got < n means the end of the
// file: with n = 100 and 60 bytes left, the calls return 60, then 0, and got is 60.
Status NativeFile::read(char* p, std::size_t n, std::size_t& got) {
  got = 0;
  while (got < n) {
    const ssize_t r = ::read(handle_, p + got, n - got);
    if (r < 0 && errno == EINTR) continue;
    if (r < 0) return failure();
    if (r == 0) break;
    got += static_cast<std::size_t>(r);
  }
  return Status::success();
}

Status NativeFile::write_at(std::uint64_t offset, std::string_view bytes) {
  const char* p = bytes.data();
  std::size_t n = bytes.size();
  while (n > 0) {
    const ssize_t w = ::pwrite(handle_, p, n, static_cast<off_t>(offset));
    if (w < 0 && errno == EINTR) continue;
    if (w < 0) return failure();
    // After a short write all three move together: if 4 of 10 bytes at offset 100 are taken, the
    // next call writes 6 at 104.
    p += w;
    n -= static_cast<std::size_t>(w);
    offset += static_cast<std::uint64_t>(w);
  }
  return Status::success();
}

Status NativeFile::sync() {
  return ::fsync(handle_) == 0 ? Status::success() : failure();
}

Status NativeFile::close() {
  if (handle_ < 0) return Status::success();
  const int closed = ::close(handle_);
  // Marked closed even when ::close failed, since the number may already belong to another file
  // that a second close would hit.
  handle_ = kClosed;
  return closed == 0 ? Status::success() : failure();
}

Status rename_over(const std::filesystem::path& from, const std::filesystem::path& to) {
  if (::rename(from.c_str(), to.c_str()) != 0) return failure();
  // The new name lives in the directory, which has to reach the disk too. A
  // file system that cannot flush a directory has still done the rename.
  sync_directory(to.has_parent_path() ? to.parent_path() : std::filesystem::path("."));
  return Status::success();
}

Status sync_directory(const std::filesystem::path& dir) {
  const int fd = ::open(dir.empty() ? "." : dir.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
  if (fd < 0) return failure();
  const bool synced = ::fsync(fd) == 0;
  // Built before ::close, which could overwrite the errno of a failed fsync.
  const Status result = synced ? Status::success() : failure();
  ::close(fd);
  return result;
}

unsigned long process_id() {
  return static_cast<unsigned long>(::getpid());
}

// By default the signal ends the process. Ignored, it lets the write fail with EFBIG, which
// write_at returns as a failure.
void fail_writes_past_size_limit() {
  ::signal(SIGXFSZ, SIG_IGN);
}

}  // namespace th::files
#endif
