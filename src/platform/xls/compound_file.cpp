/*
 * Wraps one byte string as the single stream of a compound file, built front to back in memory.
 * The sector counts are settled first, because the header already needs them and the start of each
 * part. After the 512-byte header come the stream, the directory, the FAT and, for large files,
 * the DIFAT; the appends must keep that order, since sector n is taken to lie at byte (n + 1) *
 * 512.
 */
#include "platform/xls/compound_file.h"

#include <algorithm>
#include <cstdint>
#include <string>
#include <vector>

namespace th::xls {

namespace {

constexpr std::size_t kSector = 512;
constexpr std::size_t kIdsPerSector = kSector / 4;
constexpr std::size_t kHeaderDifat = 109;
constexpr std::size_t kMiniStreamCutoff = 4096;
constexpr std::uint32_t kFree = 0xFFFFFFFF;
constexpr std::uint32_t kEndOfChain = 0xFFFFFFFE;
constexpr std::uint32_t kFatSector = 0xFFFFFFFD;
constexpr std::uint32_t kDifatSector = 0xFFFFFFFC;
constexpr std::uint32_t kNoStream = 0xFFFFFFFF;

void put16(std::string& b, std::uint16_t v) {
  b.push_back(static_cast<char>(v & 0xFF));
  b.push_back(static_cast<char>(v >> 8));
}

void put32(std::string& b, std::uint32_t v) {
  for (int i = 0; i < 4; ++i) b.push_back(static_cast<char>((v >> (8 * i)) & 0xFF));
}

// A 128-byte directory entry; an empty name gives an unused entry.
void entry(std::string& b, std::string_view name, std::uint8_t type, std::uint32_t child,
           std::uint32_t start, std::uint32_t size) {
  const std::size_t begin = b.size();
  // Each byte is widened to a UTF-16 unit, which suits ASCII names. At most 31 characters fit,
  // since the 64-byte field also holds a terminator: "Root Entry" takes 20 bytes, 44 zeros follow
  // and the length is stored as 22.
  for (char c : name) put16(b, static_cast<std::uint8_t>(c));
  b.append(64 - 2 * name.size(), '\0');
  put16(b, name.empty() ? 0 : static_cast<std::uint16_t>(2 * (name.size() + 1)));
  b.push_back(static_cast<char>(type));
  b.push_back(static_cast<char>(name.empty() ? 0 : 1));  // black: the tree is a single node each
  put32(b, kNoStream);                                   // left sibling
  put32(b, kNoStream);                                   // right sibling
  put32(b, child);
  b.append(16 + 4 + 8 + 8, '\0');  // class id, state bits, creation and change times
  put32(b, start);
  put32(b, size);
  put32(b, 0);  // high half of the size, zero in version 3
  b.resize(begin + 128, '\0');
}

}  // namespace

std::string compound_file(std::string_view stream_name, std::string_view data) {
  // Streams below the cutoff would have to live in the mini stream, which is not written here, so
  // short data is padded with zeros to 4096 bytes, that is 8 sectors.
  const std::size_t stream_size = std::max(data.size(), kMiniStreamCutoff);
  const std::size_t stream_sectors = (stream_size + kSector - 1) / kSector;
  const std::size_t dir_sectors = 1;
  // The FAT covers every sector, its own and the DIFAT's included.
  std::size_t fat_sectors = 1, difat_sectors = 0;
  // Adding FAT sectors raises the total they must cover, so the counts are repeated until they
  // hold still: 127 stream sectors give 129 in all, which needs 2 FAT sectors, and the resulting
  // 130 still need 2.
  for (;;) {
    const std::size_t total = stream_sectors + dir_sectors + fat_sectors + difat_sectors;
    const std::size_t need_fat = (total + kIdsPerSector - 1) / kIdsPerSector;
    // 110 FAT sectors need one DIFAT sector and 237 need two, as each lists 127.
    const std::size_t need_difat =
        need_fat > kHeaderDifat
            ? (need_fat - kHeaderDifat + kIdsPerSector - 2) / (kIdsPerSector - 1)
            : 0;
    if (need_fat == fat_sectors && need_difat == difat_sectors) break;
    fat_sectors = need_fat;
    difat_sectors = need_difat;
  }
  const auto dir_start = static_cast<std::uint32_t>(stream_sectors);
  const auto fat_start = static_cast<std::uint32_t>(dir_start + dir_sectors);
  const auto difat_start = static_cast<std::uint32_t>(fat_start + fat_sectors);

  std::string file;
  file.reserve((1 + stream_sectors + dir_sectors + fat_sectors + difat_sectors) * kSector);
  file.append("\xD0\xCF\x11\xE0\xA1\xB1\x1A\xE1", 8);
  file.append(16, '\0');  // class id
  put16(file, 0x003E);    // minor version
  put16(file, 0x0003);    // major version 3
  put16(file, 0xFFFE);    // little-endian
  put16(file, 9);         // 2^9-byte sectors
  put16(file, 6);         // 2^6-byte mini sectors
  file.append(6, '\0');
  put32(file, 0);  // directory sectors: not counted in version 3
  put32(file, static_cast<std::uint32_t>(fat_sectors));
  put32(file, dir_start);
  put32(file, 0);  // transaction signature
  put32(file, kMiniStreamCutoff);
  put32(file, kEndOfChain);  // no mini FAT
  put32(file, 0);
  put32(file, difat_sectors ? difat_start : kEndOfChain);
  put32(file, static_cast<std::uint32_t>(difat_sectors));
  for (std::size_t i = 0; i < kHeaderDifat; ++i) {
    put32(file, i < fat_sectors ? static_cast<std::uint32_t>(fat_start + i) : kFree);
  }
  file.append(data);
  file.append(stream_sectors * kSector - data.size(), '\0');

  // Four entries of 128 bytes fill the one directory sector. The root's child 1 is the index of
  // the stream's entry.
  entry(file, "Root Entry", 5, 1, kEndOfChain, 0);
  // The padded size is recorded, so 100 bytes of data read back as 4096.
  entry(file, stream_name, 2, kNoStream, 0, static_cast<std::uint32_t>(stream_size));
  entry(file, {}, 0, kNoStream, 0, 0);
  entry(file, {}, 0, kNoStream, 0, 0);

  std::vector<std::uint32_t> fat(fat_sectors * kIdsPerSector, kFree);
  for (std::size_t s = 0; s < stream_sectors; ++s) {
    // Each stream sector points to the next and the last ends the chain; entries past the end of
    // the file stay kFree.
    fat[s] = s + 1 < stream_sectors ? static_cast<std::uint32_t>(s + 1) : kEndOfChain;
  }
  fat[dir_start] = kEndOfChain;
  for (std::size_t s = 0; s < fat_sectors; ++s) fat[fat_start + s] = kFatSector;
  for (std::size_t s = 0; s < difat_sectors; ++s) fat[difat_start + s] = kDifatSector;
  for (std::uint32_t id : fat) put32(file, id);
  // Each DIFAT sector lists 127 further FAT sectors and then the next DIFAT sector.
  std::size_t listed = kHeaderDifat;
  for (std::size_t d = 0; d < difat_sectors; ++d) {
    for (std::size_t i = 0; i + 1 < kIdsPerSector; ++i, ++listed) {
      put32(file, listed < fat_sectors ? static_cast<std::uint32_t>(fat_start + listed) : kFree);
    }
    put32(file,
          d + 1 < difat_sectors ? static_cast<std::uint32_t>(difat_start + d + 1) : kEndOfChain);
  }
  return file;
}

}  // namespace th::xls
