#include "platform/files/atomic_file.h"

#include <atomic>
#include <cerrno>
#include <chrono>
#include <cstdio>
#include <cstring>
#include <memory>
#include <string>
#include <system_error>

#include "platform/files/workspace.h"

#ifdef _WIN32
#include <io.h>
#else
#include <fcntl.h>
#include <unistd.h>
#endif

namespace th::files {
namespace fs = std::filesystem;

namespace {

std::string last_error() {
  return std::strerror(errno);
}

// A new file beside the target; removed again unless committed.
class FileBeside {
 public:
  explicit FileBeside(const fs::path& target) : target_(target) {}
  FileBeside(const FileBeside&) = delete;
  FileBeside& operator=(const FileBeside&) = delete;
  ~FileBeside() {
    if (file_) std::fclose(file_);
    if (!temp_.empty()) {
      std::error_code ec;
      fs::remove(temp_, ec);
    }
  }

  Status open() {
    static std::atomic<unsigned> counter{0};
    const auto stamp = std::chrono::steady_clock::now().time_since_epoch().count();
    for (int attempt = 0; attempt < 100; ++attempt) {
      fs::path temp = target_;
      temp += ".~" + std::to_string(stamp % 1000000) + "-" + std::to_string(counter++) + ".tmp";
      // "x": never reuse a file that is already there.
      file_ = std::fopen(temp.string().c_str(), "wbx");
      if (file_) {
        temp_ = std::move(temp);
        return Status::success();
      }
      if (errno != EEXIST) return Status::failure(last_error());
    }
    return Status::failure("no free name for a temporary file");
  }

  Status write(const char* data, std::size_t size) {
    if (size && std::fwrite(data, 1, size, file_) != size) return Status::failure(last_error());
    return Status::success();
  }

  // Flushes the new file to the disk and renames it over the target.
  Status commit() {
    if (std::fflush(file_) != 0) return Status::failure(last_error());
#ifdef _WIN32
    if (_commit(_fileno(file_)) != 0) return Status::failure(last_error());
#else
    if (::fsync(fileno(file_)) != 0) return Status::failure(last_error());
#endif
    const int closed = std::fclose(file_);
    file_ = nullptr;
    if (closed != 0) return Status::failure(last_error());
    std::error_code ec;
    fs::rename(temp_, target_, ec);
    if (ec) return Status::failure(ec.message());
    temp_.clear();
#ifndef _WIN32
    // The rename itself lives in the directory.
    const fs::path dir = target_.has_parent_path() ? target_.parent_path() : fs::path(".");
    if (int fd = ::open(dir.c_str(), O_RDONLY); fd >= 0) {
      ::fsync(fd);
      ::close(fd);
    }
#endif
    return Status::success();
  }

 private:
  fs::path target_;
  fs::path temp_;
  std::FILE* file_ = nullptr;
};

}  // namespace

Status write_file_atomically(const fs::path& path, std::string_view bytes) {
  FileBeside file(path);
  if (Status s = file.open(); !s) return s;
  if (Status s = file.write(bytes.data(), bytes.size()); !s) return s;
  return file.commit();
}

Status copy_file_atomically(const fs::path& from, const fs::path& to) {
  std::unique_ptr<std::FILE, int (*)(std::FILE*)> source(std::fopen(from.string().c_str(), "rb"),
                                                         std::fclose);
  if (!source) return Status::failure(last_error());
  FileBeside file(to);
  if (Status s = file.open(); !s) return s;
  char buffer[1 << 16];
  while (std::size_t n = std::fread(buffer, 1, sizeof buffer, source.get()))
    if (Status s = file.write(buffer, n); !s) return s;
  if (std::ferror(source.get())) return Status::failure(last_error());
  return file.commit();
}

}  // namespace th::files
