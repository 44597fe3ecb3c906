#pragma once
// The state behind a Table, shared by the files that implement its operations.
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "platform/dbf/codec.h"
#include "platform/dbf/file_io.h"
#include "platform/dbf/header.h"
#include "platform/dbf/journal.h"
#include "platform/dbf/originals.h"
#include "platform/dbf/table.h"
#include "platform/dbf/write_watch.h"

namespace th::dbf {

/// Reads the whole table file once any in-place write left unfinished beside
/// it is undone; refuses anything but a regular file. False with error set.
/// mapped: a mapping of the file, writable or not (io::map_whole).
bool read_settled(const std::filesystem::path& path, io::Buffer& out, std::size_t& size,
                  std::string& error, bool mapped = false, bool writable = false);
/// Undoes an unfinished in-place write of the file before it is replaced;
/// throws Error while another program writes it.
void settle_before_rewrite(const std::filesystem::path& path);

struct Table::Impl {
  std::filesystem::path path;
  Mode mode = Mode::WriteThrough;
  header::Layout layout;
  /// The header and the records as in the file, in one buffer of which used
  /// bytes are the table (the rest is room for appends).
  io::Buffer bytes;
  std::size_t used = 0;
  bool closed = false;
  /// Where each field lies, packed tight for the loops over many figures.
  /// run counts the N and F fields of at most eight bytes that lie end to end
  /// from this one on (0 when this one is not such a field): a run of them is
  /// checked in one pass and parsed a word per field. same counts those of
  /// them that have this one's width, parsed by a loop made for that width.
  struct Slot {
    std::uint32_t offset;
    std::uint16_t length;
    std::uint16_t run;
    std::uint16_t same;
  };
  std::vector<Slot> slots;
  /// Bit of each field in _NullFlags, -1 when the field cannot be null.
  std::vector<int> null_bit;
  int null_flags_field = -1;
  /// Records the file holds, and those of them a buffered table changed: one
  /// bit per record, so that a save of a few changes writes only those.
  std::uint32_t file_count = 0;
  bool dirty = false;
  std::vector<std::uint64_t> dirty_bits;
  std::uint32_t dirty_count = 0;
  /// Whether this session has stamped the header's date into the file.
  bool stamped = false;
  /// Told of each write that changes a record (Table::watch); while one is
  /// set, the file's bytes of each field changed since its last write.
  std::shared_ptr<WriteWatch> watch;
  Originals originals;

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
  /// The figures of count fields from field on in the record at rec when they
  /// all hold plain right-aligned digits, the common case; false otherwise
  /// (out then holds nothing of use), and the caller parses field by field.
  template <class T>
  bool plain_figures(const char* rec, int field, int count, T* out) const {
    const Slot* slot = slots.data() + field;
    if (slot->run < count) return false;
    const Slot& last = slot[count - 1];
    const char* p = rec + slot->offset;
    if (!codec::blanks_or_digits(p, last.offset + last.length - slot->offset)) return false;
    if (slot->same >= count) {
      switch (slot->length) {
        case 1:
          return !codec::bad_figure(codec::figures_of_width<1>(p, count, out));
        case 2:
          return !codec::bad_figure(codec::figures_of_width<2>(p, count, out));
        case 3:
          return !codec::bad_figure(codec::figures_of_width<3>(p, count, out));
        case 4:
          return !codec::bad_figure(codec::figures_of_width<4>(p, count, out));
        case 5:
          return !codec::bad_figure(codec::figures_of_width<5>(p, count, out));
        case 6:
          return !codec::bad_figure(codec::figures_of_width<6>(p, count, out));
        case 7:
          return !codec::bad_figure(codec::figures_of_width<7>(p, count, out));
        default:
          return !codec::bad_figure(codec::figures_of_width<8>(p, count, out));
      }
    }
    std::uint64_t bad = 0;
    for (int i = 0; i < count; ++i, ++slot)
      out[i] =
          static_cast<T>(codec::figure_of_blanks_and_digits(rec + slot->offset, slot->length, bad));
    return !codec::bad_figure(bad);
  }
  /// Keeps the bytes of field index (-1: the deletion flag) of record recno,
  /// with its null flags, before they change, when a watch wants them.
  void keep_original(std::uint32_t recno, int index) {
    if (!watch || recno > file_count) return;
    const char* rec = record(recno);
    if (index < 0) return originals.keep(recno, rec, 0, 1);
    const Field& f = field(index);
    originals.keep(recno, rec, static_cast<std::uint16_t>(f.offset), f.length);
    if (null_bit[static_cast<std::size_t>(index)] >= 0) {
      const Field& flags = layout.fields[static_cast<std::size_t>(null_flags_field)];
      originals.keep(recno, rec, static_cast<std::uint16_t>(flags.offset), flags.length);
    }
  }
  /// The bytes the file holds of record recno: the record with its kept
  /// originals put back, made in scratch where it has some.
  std::string_view file_record(std::uint32_t recno, std::string& scratch) const;
  /// What writing the buffer makes of the file: the kept originals of
  /// records first..last that differ now and the records appended; with
  /// pack, the records marked for deletion go and the rest are renumbered.
  TableChange change_of(std::uint32_t first, std::uint32_t last, bool pack) const;
  /// Runs write between the watch's calls when change changes a record,
  /// and forgets the originals it covers once written.
  void write_watched(const TableChange& change, const std::function<void()>& write);
  [[noreturn]] void fail_record(std::uint32_t recno) const;
  [[noreturn]] void fail_field(int index) const;

  /// Throws unless the table may be changed.
  void check_writable() const;
  /// Record recno changed (or records first..last): written at once, or kept for save_all.
  void changed(std::uint32_t first, std::uint32_t last);
  /// Notes records first..last of the file as changed in a buffered table.
  void mark_dirty(std::uint32_t first, std::uint32_t last);
  /// Forgets the changes noted, once saved or discarded.
  void clear_dirty();
  /// Writes patches of the buffer into the file through its journal; on a
  /// failure the buffer gets the file's bytes back before the Error goes on.
  void patch_file(const std::vector<journal::Patch>& patches);
  /// The patches that save the records a buffered table changed, and its header.
  std::vector<journal::Patch> dirty_patches();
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
