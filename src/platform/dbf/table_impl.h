#pragma once
// The state behind a Table, shared by the files that implement its operations.
#include <string>
#include <vector>

#include "platform/dbf/file_io.h"
#include "platform/dbf/header.h"
#include "platform/dbf/table.h"

namespace th::dbf {

struct Table::Impl {
  std::filesystem::path path;
  Mode mode = Mode::WriteThrough;
  header::Layout layout;
  /// The header and the records as in the file, in one buffer of which used
  /// bytes are the table (the rest is room for appends).
  io::Buffer bytes;
  std::size_t used = 0;
  io::WriteHandle out;
  bool closed = false;
  /// Where each field lies, packed tight for the loops over many figures;
  /// figure is set for N and F fields that the fast parse can take.
  struct Slot {
    std::uint32_t offset;
    std::uint16_t length;
    bool figure;
  };
  std::vector<Slot> slots;
  /// Bit of each field in _NullFlags, -1 when the field cannot be null.
  std::vector<int> null_bit;
  int null_flags_field = -1;
  /// Records the file holds, and the changed range a buffered table must save.
  std::uint32_t file_count = 0;
  bool dirty = false;
  std::uint32_t dirty_first = 0, dirty_last = 0;
  /// Whether this session has stamped the header's date into the file.
  bool stamped = false;

  Impl(std::filesystem::path p, Mode m, header::Layout l, io::Buffer b);

  /// "path: what" for messages and errors.
  std::string fault(const std::string& what) const { return path.string() + ": " + what; }
  [[noreturn]] void fail(const std::string& what) const { throw Error(fault(what)); }

  std::uint32_t count() const { return layout.record_count; }
  std::size_t record_offset(std::uint32_t recno) const {
    return layout.header_length + std::size_t(recno - 1) * layout.record_length;
  }
  /// The record's bytes; Error when recno is not a record of the table.
  const char* record(std::uint32_t recno) const {
    if (recno == 0 || recno > count() || closed) fail_record(recno);
    return bytes.data() + record_offset(recno);
  }
  char* record(std::uint32_t recno) {
    return const_cast<char*>(static_cast<const Impl*>(this)->record(recno));
  }
  const Field& field(int index) const {
    if (index < 0 || static_cast<std::size_t>(index) >= layout.fields.size()) fail_field(index);
    return layout.fields[static_cast<std::size_t>(index)];
  }
  [[noreturn]] void fail_record(std::uint32_t recno) const;
  [[noreturn]] void fail_field(int index) const;

  /// Throws unless the table may be changed.
  void check_writable() const;
  /// Record recno changed (or records first..last): written at once, or kept for save_all.
  void changed(std::uint32_t first, std::uint32_t last);
  /// Room for n more records, the buffer grown by doubling.
  void reserve(std::uint32_t n);
  /// Appends blank records in the buffer and gives the number of the first.
  std::uint32_t add_blank(std::uint32_t n);
  /// Records first..count were appended: written at once, or kept for save_all.
  void appended(std::uint32_t first);
  /// The header bytes with count and today's date.
  std::string stamped_header(std::uint32_t count) const;
  /// Writes parts as the whole new file and takes count records as the file's.
  void replace_file(const std::vector<std::string_view>& parts, std::uint32_t count);
  bool is_null(const char* rec, int index) const;
  void set_null(char* rec, int index, bool null);
  /// Writes v into field index of the record at rec; throws Error on a value that does not fit.
  void put(char* rec, std::uint32_t recno, int index, const Value& v);
};

}  // namespace th::dbf
