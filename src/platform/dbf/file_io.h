#pragma once
// File access of the table engine: a whole file in one read, positioned writes
// for write-through, and whole-file replacement through a new file renamed
// into place so that a crash leaves the old file or the new one.
#include <cstddef>
#include <filesystem>
#include <string>
#include <string_view>
#include <vector>

#include "platform/files/native_file.h"

namespace th::dbf::io {

/// Bytes readable past the capacity of every Buffer, so that a field of up to
/// eight bytes can be loaded in one word, and a run of fields checked in
/// blocks of 16 bytes, wherever they lie.
constexpr std::size_t kSlack = 16;

/// One uninitialised buffer for a table's bytes. On POSIX, large buffers are
/// anonymous mappings on huge pages where the system offers them: faulting in
/// a large table page by page would cost more than reading it. A buffer can
/// also be a mapping of a file (see map_whole).
class Buffer {
 public:
  Buffer() = default;
  explicit Buffer(std::size_t capacity);
  Buffer(Buffer&& o) noexcept { swap(o); }
  Buffer& operator=(Buffer&& o) noexcept {
    Buffer(std::move(o)).swap(*this);
    return *this;
  }
  ~Buffer();
  char* data() const { return data_; }
  std::size_t capacity() const { return capacity_; }
  /// False for a read-only mapping of a file, whose bytes must not be written.
  bool writable() const { return writable_; }
  /// A writable copy of the first size bytes.
  Buffer copy(std::size_t size) const;
  void swap(Buffer& o) noexcept;

 private:
  friend bool map_whole(const std::filesystem::path&, Buffer&, std::size_t&, std::string&, bool);
  char* data_ = nullptr;
  std::size_t capacity_ = 0;
  std::size_t mapped_ = 0;  ///< length of the mapping, 0 for a heap block
  bool writable_ = true;
};

/// Reads the whole file into a buffer of its size; false with error set on failure.
bool read_whole(const std::filesystem::path& path, Buffer& out, std::size_t& size,
                std::string& error);

/// The whole file as read_whole gives it. On POSIX it is mapped: a walk over
/// a large table then reads the system's cache of the file in place, where a
/// read would first have the memory cleared and then copy the file into it.
/// A writable buffer is a private mapping: the pages written to are copied
/// and never reach the file, which the table writes through its journal or
/// replaces, as it does from a buffer of its own. Writers replace a table by
/// renaming a new file over it, which leaves the mapping on the old one. On
/// Windows a mapped file could not be renamed over while it is open, so the
/// file is read.
bool map_whole(const std::filesystem::path& path, Buffer& out, std::size_t& size,
               std::string& error, bool writable = false);

/// Replaces path by the concatenation of parts: written to a new file beside
/// it, flushed to disk, renamed over it. Throws Error naming the file.
void replace_file(const std::filesystem::path& path, const std::vector<std::string_view>& parts);

}  // namespace th::dbf::io
