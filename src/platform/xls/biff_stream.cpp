/*
 * Writes numbers low byte first by shifting, whatever the machine's own byte order. begin() leaves
 * a zero length that end() overwrites, so records cannot nest: a second begin() moves the start
 * that end() relies on.
 */
#include "platform/xls/biff_stream.h"

#include <bit>
#include <cassert>

namespace th::xls {

void BiffStream::begin(std::uint16_t type) {
  record_start_ = bytes_.size();
  u16(type);
  u16(0);
}

void BiffStream::end() {
  const std::size_t length = body_size();
  assert(length <= kMaxRecordBody);
  // A body of 300 bytes, 0x012C, is stored as 2C 01.
  bytes_[record_start_ + 2] = static_cast<char>(length & 0xFF);
  bytes_[record_start_ + 3] = static_cast<char>(length >> 8);
}

void BiffStream::u16(std::uint16_t v) {
  const char b[2] = {static_cast<char>(v & 0xFF), static_cast<char>(v >> 8)};
  bytes_.append(b, 2);
}

void BiffStream::u32(std::uint32_t v) {
  const char b[4] = {static_cast<char>(v & 0xFF), static_cast<char>((v >> 8) & 0xFF),
                     static_cast<char>((v >> 16) & 0xFF), static_cast<char>(v >> 24)};
  bytes_.append(b, 4);
}

void BiffStream::f64(double v) {
  const auto bits = std::bit_cast<std::uint64_t>(v);
  u32(static_cast<std::uint32_t>(bits));
  u32(static_cast<std::uint32_t>(bits >> 32));
}

void BiffStream::patch_u32(std::size_t pos, std::uint32_t v) {
  // Changes bytes already written, so pos + 4 may be at most size().
  for (int i = 0; i < 4; ++i) bytes_[pos + i] = static_cast<char>((v >> (8 * i)) & 0xFF);
}

}  // namespace th::xls
