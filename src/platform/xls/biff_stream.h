#pragma once
// Little-endian BIFF records appended to one byte buffer: a record is begun,
// filled and ended, and its length is set at the end.
#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

namespace th::xls {

/// Most bytes of one record body; longer contents go on in CONTINUE records.
inline constexpr std::size_t kMaxRecordBody = 8224;

/// A growing BIFF stream.
class BiffStream {
 public:
  /// Starts a record of the given type; its length is set by end().
  void begin(std::uint16_t type);
  /// Ends the current record.
  void end();
  /// A whole record with an empty body.
  void empty_record(std::uint16_t type) {
    begin(type);
    end();
  }

  void u8(std::uint8_t v) { bytes_.push_back(static_cast<char>(v)); }
  void u16(std::uint16_t v);
  void u32(std::uint32_t v);
  void f64(double v);
  void raw(std::string_view b) { bytes_.append(b); }

  /// Overwrites four bytes at pos.
  void patch_u32(std::size_t pos, std::uint32_t v);
  /// Bytes written so far.
  std::size_t size() const { return bytes_.size(); }
  /// Where the current record begins (its header).
  std::size_t record_start() const { return record_start_; }
  /// Bytes of the current record's body so far.
  std::size_t body_size() const { return bytes_.size() - record_start_ - 4; }
  void reserve(std::size_t n) { bytes_.reserve(n); }
  std::string& bytes() { return bytes_; }

 private:
  std::string bytes_;
  std::size_t record_start_ = 0;
};

}  // namespace th::xls
