/*
 * Brings a table file's bytes into memory, by reading or mapping, and passes whole-file
 * replacement on to the atomic file helper. A Buffer owns the memory, and its mapped length
 * decides how it is released. Whichever way the bytes arrive, kSlack readable bytes follow the
 * capacity. map_whole turns to read_whole on Windows and where the file system refuses a mapping.
 */
#include "platform/dbf/file_io.h"

#ifndef _WIN32
#include <fcntl.h>
#include <sys/mman.h>
#include <sys/stat.h>
#include <unistd.h>
#endif

#include <cerrno>
#include <cstring>
#include <utility>

#include "platform/dbf/table.h"
#include "platform/files/atomic_file.h"
#include "platform/files/host_text.h"

namespace th::dbf::io {

Buffer::Buffer(std::size_t capacity) : capacity_(capacity) {
  const std::size_t wanted = capacity + kSlack;
#ifndef _WIN32
  constexpr std::size_t kHuge = 2u << 20;
  if (wanted >= kHuge) {
    // Rounded up to whole 2 MiB steps: a capacity of 3000000 wants 3000016 bytes and maps 4194304.
    // If the mapping fails, the heap block below serves instead.
    const std::size_t length = (wanted + kHuge - 1) / kHuge * kHuge;
    void* p = ::mmap(nullptr, length, PROT_READ | PROT_WRITE, MAP_PRIVATE | MAP_ANONYMOUS, -1, 0);
    if (p != MAP_FAILED) {
      ::madvise(p, length, MADV_HUGEPAGE);
      data_ = static_cast<char*>(p);
      mapped_ = length;
      return;
    }
  }
#endif
  data_ = new char[wanted];
  // Only the slack is cleared; the capacity itself stays uninitialised until the caller fills it.
  // The mapped branch needs no such step, since anonymous pages start as zeros.
  std::memset(data_ + capacity, 0, kSlack);
}

Buffer::~Buffer() {
#ifndef _WIN32
  if (mapped_) {
    ::munmap(data_, mapped_);
    return;
  }
#endif
  delete[] data_;
}

Buffer Buffer::copy(std::size_t size) const {
  // The copy keeps the full capacity, so size must not exceed it. It is writable even when this
  // buffer is a read-only mapping.
  Buffer out(capacity_);
  std::memcpy(out.data(), data_, size);
  return out;
}

void Buffer::swap(Buffer& o) noexcept {
  // Moves rest on this swap, so a new member must be added here too: data_ without its mapped_
  // would be released the wrong way.
  std::swap(data_, o.data_);
  std::swap(capacity_, o.capacity_);
  std::swap(mapped_, o.mapped_);
  std::swap(writable_, o.writable_);
}

bool read_whole(const std::filesystem::path& path, Buffer& out, std::size_t& size_read,
                std::string& error) {
  const std::string name = files::path_text(path);
  files::NativeFile file;
  if (Status s = file.open(path, files::NativeFile::Access::Read); !s) {
    error = name + ": cannot open: " + s.error;
    return false;
  }
  const auto size = file.regular_file_size();
  if (!size) {
    error = name + ": not a regular file";
    return false;
  }
  // From here on the former content of out is gone, even if the read fails.
  out = Buffer(static_cast<std::size_t>(*size));
  const Status s = file.read(out.data(), static_cast<std::size_t>(*size), size_read);
  if (!s || size_read < *size) {
    error = name + ": cannot read: " + (s ? "file shrank" : s.error);
    return false;
  }
  return true;
}

bool map_whole(const std::filesystem::path& path, Buffer& out, std::size_t& size,
               std::string& error, [[maybe_unused]] bool writable) {
#ifdef _WIN32
  return read_whole(path, out, size, error);
#else
  const std::string name = files::path_text(path);
  // O_NONBLOCK keeps the open from waiting on a pipe that has no writer; the S_ISREG check then
  // refuses it.
  const int fd = ::open(path.c_str(), O_RDONLY | O_CLOEXEC | O_NONBLOCK);
  if (fd < 0) {
    error = name + ": cannot open: " + std::strerror(errno);
    return false;
  }
  struct stat st {};
  if (::fstat(fd, &st) != 0 || !S_ISREG(st.st_mode)) {
    ::close(fd);
    error = name + ": not a regular file";
    return false;
  }
  size = static_cast<std::size_t>(st.st_size);
  // The file is mapped whole, so that the system places the mapping as it
  // places file mappings (aligned for its large pages, which matters to a
  // walk over the file). The slack past the end lies in the zeros of the
  // file's last page or in an anonymous page put after it: a page of the
  // mapping wholly past the end of the file would fault when touched.
  const std::size_t page = static_cast<std::size_t>(::sysconf(_SC_PAGESIZE));
  // With 4096-byte pages, a file of 10000 bytes has its slack within its third page, so both
  // lengths are 12288. One of 8190 bytes gives 12288 against 8192, and one anonymous page is
  // added.
  const std::size_t length = (size + kSlack + page - 1) / page * page;
  const std::size_t file_pages = (size + page - 1) / page * page;
  const int access = writable ? PROT_READ | PROT_WRITE : PROT_READ;
  void* region = ::mmap(nullptr, length, access, MAP_PRIVATE, fd, 0);
  const bool mapped = region != MAP_FAILED &&
                      (length == file_pages ||
                       ::mmap(static_cast<char*>(region) + file_pages, length - file_pages, access,
                              MAP_PRIVATE | MAP_ANONYMOUS | MAP_FIXED, -1, 0) != MAP_FAILED);
  // Kept before close, which may overwrite errno.
  const int mapping_error = errno;
  ::close(fd);
  if (!mapped) {
    if (region != MAP_FAILED) ::munmap(region, length);
    // A file system that cannot map files is read instead.
    if (mapping_error == ENODEV || mapping_error == EACCES || mapping_error == EINVAL)
      return read_whole(path, out, size, error);
    error = name + ": cannot read: " + std::strerror(mapping_error);
    return false;
  }
  Buffer mapping;
  mapping.data_ = static_cast<char*>(region);
  mapping.capacity_ = size;
  // Covers the added anonymous page as well, so a single munmap releases both parts. It is at
  // least one page even for an empty file.
  mapping.mapped_ = length;
  mapping.writable_ = writable;
  out = std::move(mapping);
  return true;
#endif
}

void replace_file(const std::filesystem::path& path, const std::vector<std::string_view>& parts) {
  if (Status s = files::replace_file_atomically(path, parts); !s) throw Error(s.error, s.kind);
}

}  // namespace th::dbf::io
