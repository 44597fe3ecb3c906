#pragma once
// The header of a table file: parsed from the bytes of a file with every check
// that keeps a damaged file from being read past its end, and built for a new
// table from a field list.
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "platform/dbf/table.h"

namespace th::dbf::header {

/// What the header says, checked against the file size.
struct Layout {
  Variant variant = Variant::DBase3;
  std::uint8_t code_page = 0;
  std::uint32_t record_count = 0;
  std::uint16_t header_length = 0;
  std::uint16_t record_length = 0;
  std::vector<Field> fields;
};

/// Parses and checks the header of a file of file_size bytes whose first
/// bytes are data (all of them, or at least the header). Gives the fault, or
/// an empty text when the layout is sound.
std::string parse(const char* data, std::size_t file_size, Layout& out);

/// True for the Visual FoxPro variants (backlink, binary types, field offsets).
bool is_visual_foxpro(Variant v);

/// The header bytes of a new empty table; fails with the fault of the first
/// field that cannot be written in this variant.
std::string build(const std::vector<FieldSpec>& fields, Variant variant, std::uint8_t code_page,
                  std::string& fault);

/// Sets the record count and today's date in header bytes.
void stamp(char* header, std::uint32_t record_count);

/// Little-endian helpers shared with the field codecs.
inline std::uint32_t u32(const char* p) {
  auto b = reinterpret_cast<const unsigned char*>(p);
  return b[0] | (b[1] << 8) | (b[2] << 16) | (std::uint32_t(b[3]) << 24);
}
inline std::uint16_t u16(const char* p) {
  auto b = reinterpret_cast<const unsigned char*>(p);
  return static_cast<std::uint16_t>(b[0] | (b[1] << 8));
}
inline void put_u32(char* p, std::uint32_t v) {
  for (int i = 0; i < 4; ++i) p[i] = static_cast<char>((v >> (8 * i)) & 0xFF);
}
inline void put_u16(char* p, std::uint16_t v) {
  p[0] = static_cast<char>(v & 0xFF);
  p[1] = static_cast<char>(v >> 8);
}

}  // namespace th::dbf::header
