#pragma once
// File access of the table engine: a whole file in one read, positioned writes
// for write-through, and whole-file replacement through a new file renamed
// into place so that a crash leaves the old file or the new one.
#include <cstddef>
#include <filesystem>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

namespace th::dbf::io {

/// A file's bytes in one uninitialised buffer (the tables can be large; zero
/// filling would cost as much as the read).
struct Bytes {
  std::unique_ptr<char[]> data;
  std::size_t size = 0;
};

/// Reads the whole file; false with *error set on failure.
bool read_whole(const std::filesystem::path& path, Bytes& out, std::string& error);

/// Replaces path by the concatenation of parts: written to a new file beside
/// it, flushed to disk, renamed over it. Throws Error naming the file.
void replace_file(const std::filesystem::path& path, const std::vector<std::string_view>& parts);

/// An open descriptor for write-through; closes itself.
class WriteHandle {
 public:
  WriteHandle() = default;
  WriteHandle(const WriteHandle&) = delete;
  WriteHandle& operator=(const WriteHandle&) = delete;
  WriteHandle(WriteHandle&& o) noexcept : fd_(o.fd_) { o.fd_ = -1; }
  WriteHandle& operator=(WriteHandle&& o) noexcept;
  ~WriteHandle() { close(); }

  /// Opens path for writing in place (no create, no truncate); throws Error.
  void open(const std::filesystem::path& path);
  bool is_open() const { return fd_ >= 0; }
  /// Writes bytes at offset whole; throws Error naming path.
  void write_at(const std::filesystem::path& path, std::size_t offset, std::string_view bytes);
  void close();

 private:
  int fd_ = -1;
};

}  // namespace th::dbf::io
