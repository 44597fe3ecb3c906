// The Win32 side of native_file.h: wide paths throughout, since the narrow
// API would read them in the ANSI code page.
#ifdef _WIN32
#include <windows.h>

#include <string>

#include "platform/files/host_text.h"
#include "platform/files/native_file.h"

namespace th::files {
namespace {

// The kind of failure a Win32 error code tells.
ErrorKind kind_of_system_error(DWORD code) {
  switch (code) {
    case ERROR_DISK_FULL:
    case ERROR_HANDLE_DISK_FULL:
    case ERROR_FILE_TOO_LARGE:
      return ErrorKind::DiskFull;
    case ERROR_ACCESS_DENIED:
    case ERROR_WRITE_PROTECT:
      return ErrorKind::ReadOnly;
    case ERROR_FILE_NOT_FOUND:
    case ERROR_PATH_NOT_FOUND:
      return ErrorKind::Missing;
    default:
      return ErrorKind::Other;
  }
}

// The system's own text for the last error, in UTF-8.
Status failure(DWORD code = ::GetLastError()) {
  wchar_t* text = nullptr;
  const DWORD n = ::FormatMessageW(
      FORMAT_MESSAGE_ALLOCATE_BUFFER | FORMAT_MESSAGE_FROM_SYSTEM | FORMAT_MESSAGE_IGNORE_INSERTS,
      nullptr, code, 0, reinterpret_cast<wchar_t*>(&text), 0, nullptr);
  std::wstring wide = n && text ? std::wstring(text, n) : L"";
  if (text) ::LocalFree(text);
  while (!wide.empty() && (wide.back() == L'\n' || wide.back() == L'\r' || wide.back() == L'.'))
    wide.pop_back();
  std::string out = path_text(std::filesystem::path(wide));
  if (out.empty()) out = "error " + std::to_string(code);
  return Status::failure(out, kind_of_system_error(code));
}

HANDLE handle(void* h) {
  return static_cast<HANDLE>(h);
}

}  // namespace

Status NativeFile::open(const std::filesystem::path& path, Access access, bool* existed) {
  close();
  if (existed) *existed = false;
  const DWORD rights = access == Access::Read ? GENERIC_READ : GENERIC_READ | GENERIC_WRITE;
  // OPEN_EXISTING neither creates nor truncates; CREATE_NEW fails when the name is taken, which is
  // what existed reports.
  const DWORD disposition = access == Access::CreateNew ? CREATE_NEW : OPEN_EXISTING;
  HANDLE h =
      ::CreateFileW(path.c_str(), rights, FILE_SHARE_READ | FILE_SHARE_WRITE | FILE_SHARE_DELETE,
                    nullptr, disposition, FILE_ATTRIBUTE_NORMAL, nullptr);
  if (h == INVALID_HANDLE_VALUE) {
    // Saved at once, because both the existed test and the message need the code of this very
    // call.
    const DWORD code = ::GetLastError();
    if (existed) *existed = code == ERROR_FILE_EXISTS || code == ERROR_ALREADY_EXISTS;
    return failure(code);
  }
  handle_ = h;
  return Status::success();
}

std::optional<std::uint64_t> NativeFile::regular_file_size() const {
  BY_HANDLE_FILE_INFORMATION info{};
  // The type is asked first, so pipes and consoles are turned away before file information is
  // requested; directories fall out by their attribute.
  if (::GetFileType(handle(handle_)) != FILE_TYPE_DISK ||
      !::GetFileInformationByHandle(handle(handle_), &info) ||
      (info.dwFileAttributes & FILE_ATTRIBUTE_DIRECTORY))
    return std::nullopt;
  // The size comes in two 32-bit halves: high 1 and low 5 give 4294967301.
  return (static_cast<std::uint64_t>(info.nFileSizeHigh) << 32) | info.nFileSizeLow;
}

Status NativeFile::read(char* p, std::size_t n, std::size_t& got) {
  got = 0;
  while (got < n) {
    // ReadFile counts in 32 bits, so a round asks for at most 1 GiB. Without the limit a request
    // of exactly 4 GiB would be cut to 0 and look like the end of the file.
    const DWORD chunk = static_cast<DWORD>(std::min<std::size_t>(n - got, 1u << 30));
    DWORD r = 0;
    if (!::ReadFile(handle(handle_), p + got, chunk, &r, nullptr)) return failure();
    // A successful read of no bytes marks the end of the file, leaving got short.
    if (r == 0) break;
    got += r;
  }
  return Status::success();
}

Status NativeFile::write_at(std::uint64_t offset, std::string_view bytes) {
  const char* p = bytes.data();
  std::size_t n = bytes.size();
  while (n > 0) {
    // On a handle opened for synchronous access the offset of an OVERLAPPED
    // positions the write, as pwrite does.
    OVERLAPPED at{};
    // The 64-bit offset is split into halves: 0x100000005 becomes Offset 5 and OffsetHigh 1. The
    // structure is rebuilt in each round from the advanced offset.
    at.Offset = static_cast<DWORD>(offset & 0xFFFFFFFFu);
    at.OffsetHigh = static_cast<DWORD>(offset >> 32);
    const DWORD chunk = static_cast<DWORD>(std::min<std::size_t>(n, 1u << 30));
    DWORD w = 0;
    if (!::WriteFile(handle(handle_), p, chunk, &w, &at)) return failure();
    // A success that wrote nothing would repeat forever. The call set no error of its own, so a
    // code is supplied.
    if (w == 0) return failure(ERROR_WRITE_FAULT);
    p += w;
    n -= w;
    offset += w;
  }
  return Status::success();
}

Status NativeFile::sync() {
  // FlushFileBuffers needs a handle with write access, so this fails on a file opened with
  // Access::Read.
  return ::FlushFileBuffers(handle(handle_)) ? Status::success() : failure();
}

Status NativeFile::close() {
  if (handle_ == kClosed) return Status::success();
  const bool closed = ::CloseHandle(handle(handle_));
  // Cleared even after a failed CloseHandle, so the destructor does not close the same handle
  // again.
  handle_ = kClosed;
  return closed ? Status::success() : failure();
}

Status rename_over(const std::filesystem::path& from, const std::filesystem::path& to) {
  // Write-through: the call returns once the rename is on the disk.
  if (!::MoveFileExW(from.c_str(), to.c_str(), MOVEFILE_REPLACE_EXISTING | MOVEFILE_WRITE_THROUGH))
    return failure();
  return Status::success();
}

// Nothing to do here: rename_over already waits for the disk. It reports success so that common
// callers need no platform case.
Status sync_directory(const std::filesystem::path&) {
  return Status::success();
}

std::optional<std::string> held_name(const std::filesystem::path& dir, std::string_view name) {
  // A wildcard would make the look-up a search; such a name cannot be a file's.
  if (name.find_first_of("*?") != std::string_view::npos) return std::nullopt;
  WIN32_FIND_DATAW found{};
  // With wildcards ruled out, the search serves as a look-up of one name. FindExInfoBasic spares
  // the query for the short name.
  HANDLE h = ::FindFirstFileExW((dir / host_path(name)).c_str(), FindExInfoBasic, &found,
                                FindExSearchNameMatch, nullptr, 0);
  // Any failure, a missing directory included, counts as no such entry.
  if (h == INVALID_HANDLE_VALUE) return std::nullopt;
  ::FindClose(h);
  // The spelling stored in the directory, not the one asked for: "qt1a.dbf" may return "QT1A.DBF".
  return path_text(std::filesystem::path(found.cFileName));
}

unsigned long process_id() {
  return ::GetCurrentProcessId();
}

// Windows has no file-size signal: a write past a limit fails as it is.
void fail_writes_past_size_limit() {}

}  // namespace th::files
#endif
