#pragma once
// Helpers of the table engine's tests: table files built byte by byte (so a
// test shows the exact layout it reads) and a scratch directory.
#include <unistd.h>

#include <cstdint>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "support/host.h"

namespace th::dbf::test {

struct RawField {
  std::string name;
  char type;
  int length;
  int decimals = 0;
  int flags = 0;
};

/// The bytes of a table file: header, descriptors, terminator, VFP backlink
/// for versions 0x30-0x32, the records as given (deletion byte first) and the
/// 0x1A end mark when end_mark.
inline std::string table_bytes(std::uint8_t version, const std::vector<RawField>& fields,
                               const std::vector<std::string>& records, std::uint8_t code_page = 0,
                               bool end_mark = true) {
  const bool vfp = version >= 0x30 && version <= 0x32;
  std::string h(32, '\0');
  int record_length = 1;
  for (const auto& f : fields) {
    std::string d(32, '\0');
    d.replace(0, f.name.size(), f.name);
    d[11] = f.type;
    if (vfp) {
      d[12] = static_cast<char>(record_length & 0xFF);
      d[13] = static_cast<char>(record_length >> 8);
    }
    d[16] = static_cast<char>(f.length);
    d[17] = static_cast<char>(f.decimals);
    d[18] = static_cast<char>(f.flags);
    record_length += f.length;
    h += d;
  }
  h += '\r';
  if (vfp) h += std::string(263, '\0');
  h[0] = static_cast<char>(version);
  h[1] = 109, h[2] = 6, h[3] = 30;
  const auto n = static_cast<std::uint32_t>(records.size());
  for (int i = 0; i < 4; ++i) h[4 + i] = static_cast<char>((n >> (8 * i)) & 0xFF);
  h[8] = static_cast<char>(h.size() & 0xFF), h[9] = static_cast<char>(h.size() >> 8);
  h[10] = static_cast<char>(record_length & 0xFF), h[11] = static_cast<char>(record_length >> 8);
  h[29] = static_cast<char>(code_page);
  for (const auto& r : records) h += r;
  if (end_mark) h += '\x1A';
  return h;
}

/// A fresh directory for one test, removed afterwards.
class ScratchDir {
 public:
  ScratchDir() {
    static int counter = 0;
    dir_ = std::filesystem::temp_directory_path() /
           ("dbf_test_" + std::to_string(::getpid()) + "_" + std::to_string(counter++));
    std::filesystem::remove_all(dir_);
    std::filesystem::create_directories(dir_);
  }
  ~ScratchDir() { std::filesystem::remove_all(dir_); }
  std::filesystem::path operator/(const std::string& name) const { return dir_ / name; }
  const std::filesystem::path& path() const { return dir_; }

 private:
  std::filesystem::path dir_;
};

inline void write_file(const std::filesystem::path& p, const std::string& bytes) {
  std::ofstream(p, std::ios::binary) << bytes;
}

}  // namespace th::dbf::test
