/*
 * Translates between the header bytes of a table file and its field list. parse checks sizes in
 * order, so that each read lies within bytes already known to exist, and ends by comparing the
 * record count with the file size. build makes the same layout for a new table, laying out fields
 * from the same starting offset and sharing check_field with parse, then has stamp fill in the
 * date and a count of zero. Both report a fault as text, and an empty text means success.
 */
#include "platform/dbf/header.h"

#include <algorithm>
#include <cstring>
#include <ctime>

namespace th::dbf::header {
namespace {

constexpr std::size_t kPrefix = 32;
constexpr std::size_t kDescriptor = 32;
// Bytes that follow the descriptor terminator in the Visual FoxPro variants.
constexpr std::size_t kBacklink = 263;

bool known_variant(unsigned char b) {
  switch (b) {
    case 0x03:
    case 0x83:
    case 0xF5:
    case 0x30:
    case 0x31:
    case 0x32:
      return true;
    default:
      return false;
  }
}

// Two digits, so only the low eight bits show: 245 gives 0xF5.
std::string hex(unsigned v) {
  static const char digits[] = "0123456789ABCDEF";
  return std::string("0x") + digits[(v >> 4) & 15] + digits[v & 15];
}

// The fixed width a type has wherever it is written; 0 for types of free width.
int fixed_length(char type, bool vfp) {
  switch (type) {
    case 'L':
      return 1;
    case 'D':
      return 8;
    case 'I':
      return 4;
    case 'B':
    case 'Y':
    case 'T':
      return 8;
    case 'M':
    case 'G':
      return vfp ? 4 : 10;
    default:
      return 0;
  }
}

// Types the engine reads: values, memo pointers kept as bytes, and the
// Visual FoxPro types it carries through unchanged.
bool known_type(char t) {
  // strchr also finds the terminating zero of its list, so a zero type byte has to be excluded
  // separately.
  return std::strchr("CNFLDIBYTMGPQVW0", t) != nullptr && t != '\0';
}

// Gives the first fault found, or an empty text. It looks at one field by itself; offsets and
// duplicate names are left to the callers.
std::string check_field(const Field& f, bool vfp) {
  const std::string name = f.name.empty() ? std::string("(no name)") : f.name;
  if (!known_type(f.type))
    return "field " + name + " has an unknown type " +
           (f.type >= 0x21 && f.type < 0x7F ? std::string(1, f.type) : hex(uint8_t(f.type)));
  if (f.name.empty()) return "a field has no name";
  if (f.length == 0) return "field " + name + " has length 0";
  int fixed = fixed_length(f.type, vfp);
  if (f.type == 'M' && !vfp && f.length == 4) fixed = 4;  // FoxPro 2 writers of 4-byte memos
  if (fixed && f.length != fixed)
    return "field " + name + " of type " + f.type + " has length " + std::to_string(f.length);
  if ((f.type == 'N' || f.type == 'F') && f.length > 32)
    return "field " + name + " is a number of width " + std::to_string(f.length);
  return {};
}

}  // namespace

bool is_visual_foxpro(Variant v) {
  return v == Variant::VisualFoxPro || v == Variant::VisualFoxProAutoinc ||
         v == Variant::VisualFoxProVar;
}

// out is filled along the way, so after a fault it holds a partial layout and must not be used.
std::string parse(const char* data, std::size_t file_size, Layout& out) {
  if (file_size < kPrefix) return "truncated: " + std::to_string(file_size) + " bytes, no header";
  unsigned char version = static_cast<unsigned char>(data[0]);
  if (!known_variant(version))
    return "not a table of a known kind (version byte " + hex(version) + ")";
  out.variant = static_cast<Variant>(version);
  const bool vfp = is_visual_foxpro(out.variant);
  out.record_count = u32(data + 4);
  out.header_length = u16(data + 8);
  out.record_length = u16(data + 10);
  out.code_page = static_cast<std::uint8_t>(data[29]);
  // Once this holds, the descriptor loop may read any byte below header_length.
  if (out.header_length > file_size)
    return "truncated: header length " + std::to_string(out.header_length) +
           " beyond the file size " + std::to_string(file_size);
  if (out.header_length < kPrefix + 1)
    return "header length " + std::to_string(out.header_length) + " leaves no room for fields";

  // Descriptors run until the 0x0D terminator, which must lie within the
  // header length the file states.
  std::size_t pos = kPrefix;
  out.fields.clear();
  // Fields start at 1 because byte 0 of each record is the deletion mark.
  std::uint32_t offset = 1;
  while (pos < out.header_length && data[pos] != 0x0D) {
    if (pos + kDescriptor > out.header_length)
      return "header length " + std::to_string(out.header_length) +
             " disagrees with the field descriptors (descriptor " +
             std::to_string(out.fields.size() + 1) + " runs past it)";
    const char* d = data + pos;
    Field f;
    // The name slot has 11 bytes padded with zeros; strnlen also copes with one that has no zero
    // at all.
    f.name.assign(d, strnlen(d, 11));
    f.type = d[11];
    f.length = static_cast<unsigned char>(d[16]);
    f.decimals = static_cast<unsigned char>(d[17]);
    f.flags = vfp ? static_cast<std::uint8_t>(d[18]) : 0;
    // A length byte of 44 with a decimals byte of 1 means 300 characters. This comes before
    // check_field, which would otherwise refuse a length such as 512, whose low byte is 0.
    if (f.type == 'C' && !vfp && f.decimals) {
      // Long texts: some writers use the decimals byte as the high byte.
      f.length = static_cast<std::uint16_t>(f.length + 256 * f.decimals);
      f.decimals = 0;
    }
    if (auto fault = check_field(f, vfp); !fault.empty()) return fault;
    // Offsets are summed from the lengths; any offset stored in the descriptor is not consulted.
    f.offset = offset;
    offset += f.length;
    // offset now points just past this field, so equality with the record length is allowed. A
    // record may also be longer than its fields.
    if (offset > out.record_length)
      return "field " + f.name + " runs past the record length " +
             std::to_string(out.record_length);
    out.fields.push_back(std::move(f));
    pos += kDescriptor;
  }
  // The loop stopped at the end of the header rather than at a 0x0D.
  if (pos >= out.header_length)
    return "header length " + std::to_string(out.header_length) +
           " disagrees with the field descriptors (no terminator)";
  if (out.fields.empty()) return "the table has no fields";
  if (vfp && pos + 1 + kBacklink > out.header_length)
    return "header length " + std::to_string(out.header_length) +
           " disagrees with the field descriptors (no room for the backlink)";
  if (out.record_length == 0) return "record length 0";
  // Computed in 64 bits, since a 32-bit count times a 16-bit length can exceed 32 bits. Bytes
  // beyond the last record are accepted.
  const std::uint64_t needed =
      std::uint64_t(out.header_length) + std::uint64_t(out.record_count) * out.record_length;
  if (needed > file_size) {
    // With a header of 97 bytes, records of 10 and a file of 197, a count of 12 needs 217 bytes,
    // and the message says the file holds 10.
    const std::uint64_t holds = (file_size - out.header_length) / out.record_length;
    return "truncated: the header counts " + std::to_string(out.record_count) +
           " records, the file holds " + std::to_string(holds);
  }
  return {};
}

// On failure the result is empty and fault is set; on success fault is empty.
std::string build(const std::vector<FieldSpec>& wanted, Variant variant, std::uint8_t code_page,
                  std::string& fault) {
  const bool vfp = is_visual_foxpro(variant);
  fault.clear();
  if (wanted.empty()) {
    fault = "a table needs at least one field";
    return {};
  }
  // Three fields take 32 + 96 + 1 = 129 bytes, or 392 with the backlink. The sum must fit the
  // 16-bit length at byte 8.
  const std::size_t header_length =
      kPrefix + kDescriptor * wanted.size() + 1 + (vfp ? kBacklink : 0);
  if (header_length > 0xFFFF) {
    fault = "too many fields";
    return {};
  }
  // Starting from zeros pads the names and leaves the backlink and every byte not set below at
  // zero.
  std::string h(header_length, '\0');
  std::uint32_t offset = 1;
  std::vector<std::string> names;
  for (std::size_t i = 0; i < wanted.size(); ++i) {
    const FieldSpec& s = wanted[i];
    Field f{s.name, s.type, s.length, s.decimals, 0, offset};
    // Ten characters at most leave a closing zero in the 11-byte slot.
    bool name_ok = !s.name.empty() && s.name.size() <= 10;
    for (char c : s.name)
      name_ok = name_ok && (std::isalnum(static_cast<unsigned char>(c)) || c == '_');
    if (!name_ok) {
      fault = "field name \"" + s.name + "\" is not 1 to 10 letters, digits or _";
      return {};
    }
    // Names that differ only in case count as the same, so "Total" and "TOTAL" cannot both be
    // used.
    for (const auto& n : names)
      if (strcasecmp(n.c_str(), s.name.c_str()) == 0) {
        fault = "field " + s.name + " is named twice";
        return {};
      }
    names.push_back(s.name);
    if (s.type == '0' || (!vfp && std::strchr("IBYTGPQVW", s.type))) {
      fault = "field " + s.name + " of type " + s.type + " cannot be written in this table kind";
      return {};
    }
    if (auto why = check_field(f, vfp); !why.empty()) {
      fault = why;
      return {};
    }
    const bool numeric = s.type == 'N' || s.type == 'F';
    // Decimals need room for the point and one digit before it: width 5 with 3 decimals passes,
    // width 4 with 3 does not. Other types take no decimals. The limit of 254 keeps the width
    // within its single byte.
    if ((numeric && s.decimals && s.decimals + 2 > s.length) || (!numeric && s.decimals) ||
        s.length > 254) {
      fault = "field " + s.name + " cannot have width " + std::to_string(s.length) + " and " +
              std::to_string(s.decimals) + " decimals";
      return {};
    }
    char* d = h.data() + kPrefix + kDescriptor * i;
    std::copy(s.name.begin(), s.name.end(), d);
    d[11] = s.type;
    if (vfp) put_u32(d + 12, offset);
    d[16] = static_cast<char>(s.length);
    d[17] = static_cast<char>(s.decimals);
    offset += s.length;
  }
  // After the loop, offset is the record length, deletion mark included, and must fit 16 bits.
  if (offset > 0xFFFF) {
    fault = "records would be longer than 65535 bytes";
    return {};
  }
  h[0] = static_cast<char>(variant);
  put_u16(h.data() + 8, static_cast<std::uint16_t>(header_length));
  put_u16(h.data() + 10, static_cast<std::uint16_t>(offset));
  h[29] = static_cast<char>(code_page);
  h[kPrefix + kDescriptor * wanted.size()] = 0x0D;
  stamp(h.data(), 0);
  return h;
}

// Changes bytes 1 to 7 only, so it can be applied to an existing header without disturbing the
// rest.
void stamp(char* header, std::uint32_t record_count) {
  std::time_t now = std::time(nullptr);
  std::tm tm{};
#ifdef _WIN32
  localtime_s(&tm, &now);
#else
  localtime_r(&now, &tm);
#endif
  // tm_year counts from 1900, so 2025 is stored as 125; tm_mon counts from 0, hence the added 1.
  header[1] = static_cast<char>(tm.tm_year % 256);
  header[2] = static_cast<char>(tm.tm_mon + 1);
  header[3] = static_cast<char>(tm.tm_mday);
  put_u32(header + 4, record_count);
}

}  // namespace th::dbf::header
