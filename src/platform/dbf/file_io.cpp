#include "platform/dbf/file_io.h"

#include <fcntl.h>
#include <sys/mman.h>
#include <sys/stat.h>
#include <unistd.h>

#include <atomic>
#include <cerrno>
#include <cstring>
#include <utility>

#include "platform/dbf/table.h"

namespace th::dbf::io {
namespace {

std::string reason() {
  return std::strerror(errno);
}

[[noreturn]] void fail(const std::filesystem::path& path, const std::string& what) {
  throw Error(path.string() + ": " + what + ": " + reason());
}

bool write_all(int fd, const char* p, std::size_t n, off_t offset) {
  while (n > 0) {
    ssize_t w = ::pwrite(fd, p, n, offset);
    if (w < 0) {
      if (errno == EINTR) continue;
      return false;
    }
    p += w;
    n -= static_cast<std::size_t>(w);
    offset += w;
  }
  return true;
}

// Makes the rename itself durable: the directory entry lives in the directory.
void sync_directory(const std::filesystem::path& dir) {
  int fd = ::open(dir.empty() ? "." : dir.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
  if (fd < 0) return;
  ::fsync(fd);
  ::close(fd);
}

}  // namespace

Buffer::Buffer(std::size_t capacity) : capacity_(capacity) {
  constexpr std::size_t kHuge = 2u << 20;
  const std::size_t wanted = capacity + kSlack;
  if (wanted >= kHuge) {
    const std::size_t length = (wanted + kHuge - 1) / kHuge * kHuge;
    void* p = ::mmap(nullptr, length, PROT_READ | PROT_WRITE, MAP_PRIVATE | MAP_ANONYMOUS, -1, 0);
    if (p != MAP_FAILED) {
      ::madvise(p, length, MADV_HUGEPAGE);
      data_ = static_cast<char*>(p);
      mapped_ = length;
      return;
    }
  }
  data_ = new char[wanted];
  std::memset(data_ + capacity, 0, kSlack);
}

Buffer::~Buffer() {
  if (mapped_)
    ::munmap(data_, mapped_);
  else
    delete[] data_;
}

void Buffer::swap(Buffer& o) noexcept {
  std::swap(data_, o.data_);
  std::swap(capacity_, o.capacity_);
  std::swap(mapped_, o.mapped_);
}

bool read_whole(const std::filesystem::path& path, Buffer& out, std::size_t& size_read,
                std::string& error) {
  int fd = ::open(path.c_str(), O_RDONLY | O_CLOEXEC);
  if (fd < 0) {
    error = path.string() + ": cannot open: " + reason();
    return false;
  }
  struct stat st {};
  if (::fstat(fd, &st) != 0 || !S_ISREG(st.st_mode)) {
    error = path.string() + ": not a regular file";
    ::close(fd);
    return false;
  }
  std::size_t size = static_cast<std::size_t>(st.st_size);
  out = Buffer(size);
  std::size_t got = 0;
  while (got < size) {
    ssize_t r = ::read(fd, out.data() + got, size - got);
    if (r < 0 && errno == EINTR) continue;
    if (r <= 0) break;
    got += static_cast<std::size_t>(r);
  }
  bool short_read = got < size;
  if (short_read) error = path.string() + ": cannot read: " + (errno ? reason() : "file shrank");
  ::close(fd);
  size_read = got;
  return !short_read;
}

void replace_file(const std::filesystem::path& path, const std::vector<std::string_view>& parts) {
  static std::atomic<unsigned> counter{0};
  std::filesystem::path tmp = path;
  tmp += ".tmp" + std::to_string(::getpid()) + "-" + std::to_string(counter++);
  int fd = ::open(tmp.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0666);
  if (fd < 0) fail(tmp, "cannot create");
  off_t offset = 0;
  for (auto part : parts) {
    if (!write_all(fd, part.data(), part.size(), offset)) {
      int e = errno;
      ::close(fd);
      ::unlink(tmp.c_str());
      errno = e;
      fail(tmp, "cannot write");
    }
    offset += static_cast<off_t>(part.size());
  }
  if (::fsync(fd) != 0 || ::close(fd) != 0) {
    int e = errno;
    ::unlink(tmp.c_str());
    errno = e;
    fail(tmp, "cannot flush");
  }
  if (::rename(tmp.c_str(), path.c_str()) != 0) {
    int e = errno;
    ::unlink(tmp.c_str());
    errno = e;
    fail(path, "cannot replace");
  }
  sync_directory(path.parent_path());
}

WriteHandle& WriteHandle::operator=(WriteHandle&& o) noexcept {
  if (this != &o) {
    close();
    fd_ = o.fd_;
    o.fd_ = -1;
  }
  return *this;
}

void WriteHandle::open(const std::filesystem::path& path) {
  close();
  fd_ = ::open(path.c_str(), O_RDWR | O_CLOEXEC);
  if (fd_ < 0) fail(path, "cannot open for writing");
}

void WriteHandle::write_at(const std::filesystem::path& path, std::size_t offset,
                           std::string_view bytes) {
  if (!write_all(fd_, bytes.data(), bytes.size(), static_cast<off_t>(offset)))
    fail(path, "cannot write");
}

void WriteHandle::close() {
  if (fd_ >= 0) ::close(fd_);
  fd_ = -1;
}

}  // namespace th::dbf::io
