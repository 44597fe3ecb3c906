/*
 * Takes an exclusive lock without waiting, through LockFileEx on Windows and flock elsewhere, and
 * tells whether a process id is in use. try_lock() fills a FileLock only once both the open and
 * the lock have succeeded; otherwise it returns an empty one and, if asked, reports real faults
 * but not a lock held elsewhere. The handle or descriptor is the sole mark of ownership: moves
 * pass it on and release() resets it, so releasing twice does nothing.
 */
#include "platform/files/file_lock.h"

#include <utility>

#include "platform/files/native_file.h"

#ifdef _WIN32
#include <windows.h>
#else
#include <fcntl.h>
#include <signal.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#endif

namespace th::files {

#ifdef _WIN32

namespace {

// The locked byte: far past any content, so the lock never stands in the way
// of reading or writing the file through another handle.
constexpr DWORD kLockOffsetHigh = 0x7FFFFFFF;

Status reason(DWORD code) {
  char* text = nullptr;
  // With FORMAT_MESSAGE_ALLOCATE_BUFFER the call allocates the text and stores its address in the
  // pointer, hence the cast. The pointer stays null on failure, and the bare code number serves
  // instead.
  FormatMessageA(
      FORMAT_MESSAGE_ALLOCATE_BUFFER | FORMAT_MESSAGE_FROM_SYSTEM | FORMAT_MESSAGE_IGNORE_INSERTS,
      nullptr, code, 0, reinterpret_cast<char*>(&text), 0, nullptr);
  std::string out = text ? text : "error " + std::to_string(code);
  if (text) LocalFree(text);
  while (!out.empty() && (out.back() == '\n' || out.back() == '\r')) out.pop_back();
  const bool read_only = code == ERROR_ACCESS_DENIED || code == ERROR_WRITE_PROTECT;
  return Status::failure(out, read_only ? ErrorKind::ReadOnly : ErrorKind::Other);
}

}  // namespace

FileLock::FileLock(FileLock&& o) noexcept
    : handle_(std::exchange(o.handle_, INVALID_HANDLE_VALUE)), path_(std::move(o.path_)) {}

FileLock& FileLock::operator=(FileLock&& o) noexcept {
  if (this != &o) {
    // Drops a lock this object already holds, which would otherwise leak; the self-check above
    // keeps a self-move from dropping its own lock.
    release();
    handle_ = std::exchange(o.handle_, INVALID_HANDLE_VALUE);
    path_ = std::move(o.path_);
  }
  return *this;
}

FileLock FileLock::try_lock(const std::filesystem::path& path, bool create, Status* error) {
  FileLock lock;
  HANDLE h = CreateFileW(path.wstring().c_str(), GENERIC_READ | GENERIC_WRITE,
                         FILE_SHARE_READ | FILE_SHARE_WRITE | FILE_SHARE_DELETE, nullptr,
                         create ? OPEN_ALWAYS : OPEN_EXISTING, FILE_ATTRIBUTE_NORMAL, nullptr);
  if (h == INVALID_HANDLE_VALUE) {
    const DWORD code = GetLastError();
    // A file that is being deleted cannot be opened: it names nothing any more.
    const bool missing = code == ERROR_FILE_NOT_FOUND || code == ERROR_ACCESS_DENIED;
    if (error && (create || !missing)) *error = reason(code);
    return lock;
  }
  OVERLAPPED at{};
  at.OffsetHigh = kLockOffsetHigh;
  if (!LockFileEx(h, LOCKFILE_EXCLUSIVE_LOCK | LOCKFILE_FAIL_IMMEDIATELY, 0, 1, 0, &at)) {
    const DWORD code = GetLastError();
    // These two codes mean that another handle holds the byte, so error stays a success and the
    // caller sees only that held() is false.
    if (error && code != ERROR_LOCK_VIOLATION && code != ERROR_IO_PENDING) *error = reason(code);
    CloseHandle(h);
    return lock;
  }
  lock.handle_ = h;
  lock.path_ = path;
  return lock;
}

bool FileLock::held() const {
  return handle_ != INVALID_HANDLE_VALUE;
}

bool FileLock::still_named() const {
  FILE_STANDARD_INFO info{};
  if (!held() || !GetFileInformationByHandleEx(handle_, FileStandardInfo, &info, sizeof info))
    return false;
  return !info.DeletePending;
}

void FileLock::release() {
  if (!held()) return;
  OVERLAPPED at{};
  at.OffsetHigh = kLockOffsetHigh;
  UnlockFileEx(handle_, 0, 1, 0, &at);
  CloseHandle(handle_);
  handle_ = INVALID_HANDLE_VALUE;
}

unsigned long current_process_id() {
  return GetCurrentProcessId();
}

bool process_running(unsigned long pid) {
  HANDLE h = OpenProcess(PROCESS_QUERY_LIMITED_INFORMATION, FALSE, static_cast<DWORD>(pid));
  // Access denied means the process exists but may not be opened; other failures count as not
  // running.
  if (!h) return GetLastError() == ERROR_ACCESS_DENIED;
  DWORD code = 0;
  // A process object outlives its process while a handle to it is open, so opening it proves
  // nothing until the exit code is checked.
  const bool running = GetExitCodeProcess(h, &code) && code == STILL_ACTIVE;
  CloseHandle(h);
  return running;
}

#else

FileLock::FileLock(FileLock&& o) noexcept
    : fd_(std::exchange(o.fd_, -1)), path_(std::move(o.path_)) {}

FileLock& FileLock::operator=(FileLock&& o) noexcept {
  if (this != &o) {
    release();
    fd_ = std::exchange(o.fd_, -1);
    path_ = std::move(o.path_);
  }
  return *this;
}

FileLock FileLock::try_lock(const std::filesystem::path& path, bool create, Status* error) {
  FileLock lock;
  // O_NONBLOCK: a FIFO put in the file's place must not hold the opener.
  const int fd =
      ::open(path.c_str(), O_RDWR | O_CLOEXEC | O_NONBLOCK | (create ? O_CREAT : 0), 0666);
  if (fd < 0) {
    // Without create, a missing file is an expected answer and leaves error untouched.
    if (error && (create || errno != ENOENT))
      *error = Status::failure(std::strerror(errno), kind_of_errno(errno));
    return lock;
  }
  // flock, not fcntl: a lock of the open file, which a second open in the
  // same process does not share and whose close elsewhere does not drop it.
  if (::flock(fd, LOCK_EX | LOCK_NB) != 0) {
    if (error && errno != EWOULDBLOCK)
      *error = Status::failure(std::strerror(errno), kind_of_errno(errno));
    ::close(fd);
    return lock;
  }
  lock.fd_ = fd;
  lock.path_ = path;
  return lock;
}

bool FileLock::held() const {
  return fd_ >= 0;
}

bool FileLock::still_named() const {
  struct stat open_file {
  }, named{};
  // A link count of 0 means the last name of the open file is gone, though the descriptor still
  // works.
  if (!held() || ::fstat(fd_, &open_file) != 0 || open_file.st_nlink == 0) return false;
  // The path may meanwhile name a new file. Device and inode together identify a file, so a file
  // deleted and made again under the same path does not match the locked one.
  return ::stat(path_.c_str(), &named) == 0 && named.st_dev == open_file.st_dev &&
         named.st_ino == open_file.st_ino;
}

void FileLock::release() {
  if (!held()) return;
  ::close(fd_);  // drops the lock with the file
  fd_ = -1;
}

unsigned long current_process_id() {
  return static_cast<unsigned long>(::getpid());
}

bool process_running(unsigned long pid) {
  // kill() gives 0 and negative ids a meaning of their own: 0 is the caller's process group, and
  // 4294967295 would become -1, every process it may signal.
  if (pid == 0 || pid > 0x7FFFFFFFul) return false;
  // Signal 0 delivers nothing and only checks that the process can be signalled.
  return ::kill(static_cast<pid_t>(pid), 0) == 0 || errno == EPERM;
}

#endif

}  // namespace th::files
