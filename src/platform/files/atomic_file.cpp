#include "platform/files/atomic_file.h"

#include <string>
#include <system_error>

#include "platform/files/host_text.h"
#include "platform/files/native_file.h"
#include "platform/files/temporary_names.h"
#include "platform/files/workspace.h"

namespace th::files {
namespace fs = std::filesystem;

namespace {

// A new file beside the target; removed again unless committed. Its
// failures carry the host's reason; where() tells the file and the step.
class FileBeside {
 public:
  explicit FileBeside(const fs::path& target) : target_(target) {}
  FileBeside(const FileBeside&) = delete;
  FileBeside& operator=(const FileBeside&) = delete;
  ~FileBeside() {
    file_.close();
    if (!temp_.empty()) {
      std::error_code ec;
      fs::remove(temp_, ec);
    }
  }

  Status open() {
    Status why;
    fs::path temp;
    // A name left by a killed process of the same id is passed over.
    for (int attempt = 0; attempt < 100; ++attempt) {
      temp = temporary_beside(target_);
      bool existed = false;
      why = file_.open(temp, NativeFile::Access::CreateNew, &existed);
      if (why) {
        temp_ = std::move(temp);
        return why;
      }
      if (!existed) break;
    }
    return failed(temp, "cannot create", why);
  }

  Status write(std::string_view bytes) {
    if (Status s = file_.write_at(written_, bytes); !s) return failed(temp_, "cannot write", s);
    written_ += bytes.size();
    return Status::success();
  }

  // Flushes the new file to the disk and renames it over the target.
  Status commit() {
    if (Status s = file_.sync(); !s) return failed(temp_, "cannot flush", s);
    if (Status s = file_.close(); !s) return failed(temp_, "cannot flush", s);
    if (Status s = rename_over(temp_, target_); !s) return failed(target_, "cannot replace", s);
    temp_.clear();
    return Status::success();
  }

  // The file and the step of the last failure: "path: cannot write".
  const std::string& where() const { return where_; }

 private:
  Status failed(const fs::path& file, const char* step, Status why) {
    where_ = path_text(file) + ": " + step;
    return why;
  }

  fs::path target_;
  fs::path temp_;
  NativeFile file_;
  std::uint64_t written_ = 0;
  std::string where_;
};

Status write_parts(FileBeside& file, const std::vector<std::string_view>& parts) {
  if (Status s = file.open(); !s) return s;
  for (auto part : parts)
    if (Status s = file.write(part); !s) return s;
  return file.commit();
}

}  // namespace

Status replace_file_atomically(const fs::path& path, const std::vector<std::string_view>& parts) {
  FileBeside file(path);
  const Status s = write_parts(file, parts);
  return s ? s : Status::failure(file.where() + ": " + s.error, s.kind);
}

Status write_file_atomically(const fs::path& path, std::string_view bytes) {
  FileBeside file(path);
  return write_parts(file, {bytes});
}

Status copy_file_atomically(const fs::path& from, const fs::path& to) {
  NativeFile source;
  if (Status s = source.open(from, NativeFile::Access::Read); !s) return s;
  FileBeside file(to);
  if (Status s = file.open(); !s) return s;
  char buffer[1 << 16];
  for (;;) {
    std::size_t got = 0;
    if (Status s = source.read(buffer, sizeof buffer, got); !s) return s;
    if (got == 0) break;
    if (Status s = file.write({buffer, got}); !s) return s;
  }
  return file.commit();
}

}  // namespace th::files
