#include "platform/dbf/file_io.h"

#ifndef _WIN32
#include <sys/mman.h>
#endif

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

void Buffer::swap(Buffer& o) noexcept {
  std::swap(data_, o.data_);
  std::swap(capacity_, o.capacity_);
  std::swap(mapped_, o.mapped_);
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
  out = Buffer(static_cast<std::size_t>(*size));
  const Status s = file.read(out.data(), static_cast<std::size_t>(*size), size_read);
  if (!s || size_read < *size) {
    error = name + ": cannot read: " + (s ? "file shrank" : s.error);
    return false;
  }
  return true;
}

void replace_file(const std::filesystem::path& path, const std::vector<std::string_view>& parts) {
  if (Status s = files::replace_file_atomically(path, parts); !s) throw Error(s.error);
}

}  // namespace th::dbf::io
