// Opening and creating tables, reading fields, and the write-through of
// single changes.
#include <strings.h>

#include <bit>
#include <cmath>
#include <cstring>

#include "platform/dbf/codec.h"
#include "platform/dbf/table_impl.h"

namespace th::dbf {

bool read_settled(const std::filesystem::path& path, io::Buffer& out, std::size_t& size,
                  std::string& error, bool mapped, bool writable) {
  std::error_code ec;
  const auto kind = std::filesystem::status(path, ec).type();
  // Opening a FIFO or a device to read would wait for a writer that never comes.
  if (!ec && kind != std::filesystem::file_type::regular) {
    error = path.string() + ": not a regular file";
    return false;
  }
  // A journal that appears while the file is read belongs to a writer that
  // started meanwhile: the file is read again once that write is over.
  for (int attempt = 0;; ++attempt) {
    try {
      journal::settle(path);
    } catch (const Error& e) {
      error = e.what();
      return false;
    }
    if (!(mapped ? io::map_whole(path, out, size, error, writable)
                 : io::read_whole(path, out, size, error)))
      return false;
    if (attempt == 2 || !std::filesystem::exists(journal::path_of(path), ec)) return true;
  }
}

void settle_before_rewrite(const std::filesystem::path& path) {
  // A journal left beside the file would otherwise be applied to the new one.
  if (journal::settle(path) == journal::Settled::Busy)
    throw Error(path.string() + ": the table is being written by another program");
}

bool Field::numeric() const {
  return type == 'N' || type == 'F' || type == 'I' || type == 'B' || type == 'Y';
}

// Takes over the parsed layout and the file's bytes and works out what later calls look up: where
// the next record goes, the null bit of each field, and the runs of narrow number fields.
Table::Impl::Impl(std::filesystem::path p, Mode m, header::Layout l, io::Buffer b)
    : path(std::move(p)), mode(m), layout(std::move(l)), bytes(std::move(b)) {
  // The place of the record after the last one, which is where add_blank() puts the next;
  // file_count stays at what the file on disk holds.
  used = record_offset(layout.record_count + 1);
  file_count = layout.record_count;
  // Every nullable field has a bit in _NullFlags, in field order.
  int bit = 0;
  null_bit.assign(layout.fields.size(), -1);
  for (std::size_t i = 0; i < layout.fields.size(); ++i) {
    const Field& f = layout.fields[i];
    if (f.type == '0')
      null_flags_field = static_cast<int>(i);
    else if (f.flags & 0x02)
      null_bit[i] = bit++;
  }
  // Nine nullable fields need (9 + 7) / 8 = 2 bytes. When the flags field is too short for its
  // bits, null flags are given up for the whole table, so that is_null() and set_null() never
  // reach past that field.
  if (null_flags_field >= 0 && (bit + 7) / 8 > layout.fields[null_flags_field].length)
    null_flags_field = -1;
  if (null_flags_field < 0) null_bit.assign(layout.fields.size(), -1);
  slots.resize(layout.fields.size());
  // Goes from the last field to the first, as each slot builds on the next one. run counts the
  // adjoining N or F fields of 1 to 8 bytes from here on, same those at its start that share this
  // width. Adjoining widths 5, 5, 8 give runs 3, 2, 1 and same 2, 1, 1.
  for (std::size_t i = slots.size(); i-- > 0;) {
    const Field& f = layout.fields[i];
    Slot& s = slots[i];
    s = {f.offset, f.length, 0, 0};
    if ((f.type != 'N' && f.type != 'F') || f.length == 0 || f.length > 8) continue;
    s.run = s.same = 1;
    if (i + 1 == slots.size()) continue;
    const Slot& next = slots[i + 1];
    // A gap between the fields ends a run, and so does a full 16-bit counter, which would
    // otherwise wrap to 0 and read as no run.
    if (next.run == 0 || next.offset != f.offset + f.length || next.run == 0xFFFF) continue;
    s.run = static_cast<std::uint16_t>(next.run + 1);
    if (next.length == s.length) s.same = static_cast<std::uint16_t>(next.same + 1);
  }
}

void Table::Impl::fail_record(std::uint32_t recno) const {
  if (closed) fail("the table is closed");
  fail("no record " + std::to_string(recno) + " (the table has " + std::to_string(count()) + ")");
}

void Table::Impl::fail_field(int index) const {
  fail("no field number " + std::to_string(index));
}

void Table::Impl::check_writable() const {
  if (closed) fail("the table is closed");
  if (mode == Mode::ReadOnly) fail("the table is open read-only");
}

void Table::Impl::changed(std::uint32_t first, std::uint32_t last) {
  if (mode == Mode::Buffered) {
    mark_dirty(first, last);
    return;
  }
  const auto write = [&] {
    const std::size_t at = record_offset(first);
    std::vector<journal::Patch> patches{{at, {bytes.data() + at, record_offset(last + 1) - at}}};
    if (!stamped) {
      header::stamp(bytes.data(), count());
      patches.push_back({1, {bytes.data() + 1, 7}});
    }
    patch_file(patches);
    stamped = true;
  };
  if (!watch) return write();
  try {
    write_watched(change_of(first, last, false), write);
  } catch (...) {
    // The records go back to what the file holds.
    for (const auto r : originals.records(first, last)) originals.restore(r, record(r));
    originals.forget(first, last);
    throw;
  }
  originals.forget(first, last);
}

// Keeps one bit for each record the file holds: record 65 is bit 0 of word 1. Records appended
// since the last save lie beyond file_count and get no bit; dirty alone speaks for them.
void Table::Impl::mark_dirty(std::uint32_t first, std::uint32_t last) {
  dirty = true;
  if (dirty_bits.empty()) dirty_bits.assign((std::size_t(file_count) + 63) / 64, 0);
  for (std::uint32_t r = first; r <= last && r <= file_count; ++r) {
    std::uint64_t& word = dirty_bits[(r - 1) / 64];
    const std::uint64_t bit = 1ull << ((r - 1) % 64);
    // A record changed twice is counted once in dirty_count.
    if (word & bit) continue;
    word |= bit;
    ++dirty_count;
  }
}

void Table::Impl::clear_dirty() {
  originals.clear();
  dirty = false;
  dirty_bits.clear();
  dirty_count = 0;
}

// Memory already holds the new bytes when this is called. If the write fails, the old ones are
// copied back over them, so that memory and file agree again, and the error goes on to the caller.
void Table::Impl::patch_file(const std::vector<journal::Patch>& patches) {
  std::vector<std::string> old;
  try {
    journal::write(path, patches, &old);
  } catch (...) {
    for (std::size_t i = 0; i < old.size(); ++i)
      std::memcpy(bytes.data() + patches[i].offset, old[i].data(), old[i].size());
    throw;
  }
}

// The patches are views into the table's buffer, not copies, so they must be written before
// reserve() can move it.
std::vector<journal::Patch> Table::Impl::dirty_patches() {
  header::stamp(bytes.data(), count());
  std::vector<journal::Patch> patches{{1, {bytes.data() + 1, 7}}};
  if (dirty_bits.empty()) return patches;
  // Runs of changed records, each in one patch.
  std::uint32_t r = 1;
  while (r <= file_count) {
    const std::uint64_t word = dirty_bits[(r - 1) / 64] >> ((r - 1) % 64);
    // No changed record is left in this word, so go on to the first record of the next: from
    // record 70 to 69 / 64 * 64 + 65 = 129.
    if (!word) {
      r = (r - 1) / 64 * 64 + 65;
      continue;
    }
    if (!(word & 1)) {
      // Jumps straight to the next set bit of the word.
      r += static_cast<std::uint32_t>(std::countr_zero(word));
      continue;
    }
    // Bit number end belongs to record end + 1, so the loop looks one record ahead. With records
    // 3, 4 and 5 changed it stops at end = 5, and the patch reaches up to the start of record 6.
    std::uint32_t end = r;
    while (end < file_count && (dirty_bits[end / 64] >> (end % 64) & 1)) ++end;
    const std::size_t at = record_offset(r);
    patches.push_back({at, {bytes.data() + at, record_offset(end + 1) - at}});
    r = end + 1;
  }
  return patches;
}

// Makes room for n more records and the end mark after them, the + 1 below. The sum is taken in 64
// bits because the header keeps the count in 32. Growing moves the buffer, so pointers into it
// must be fetched again afterwards.
void Table::Impl::reserve(std::uint32_t n) {
  if (std::uint64_t(count()) + n > 0xFFFFFFFFull) fail("too many records");
  const std::size_t needed = used + std::size_t(n) * layout.record_length + 1;
  if (needed <= bytes.capacity()) return;
  // Grows by at least half, so that appending one record at a time does not copy the table each
  // time: a capacity of 1000 with 1010 needed becomes 1500.
  io::Buffer grown(std::max(needed, bytes.capacity() + bytes.capacity() / 2));
  std::memcpy(grown.data(), bytes.data(), used);
  bytes = std::move(grown);
}

// Adds the records in memory only; the caller must follow with appended(), which writes them or
// marks the table dirty. With n = 0 the number returned lies past the last record, and appended()
// then does nothing.
std::uint32_t Table::Impl::add_blank(std::uint32_t n) {
  reserve(n);
  const std::uint32_t first = count() + 1;
  for (std::uint32_t i = 0; i < n; ++i) {
    char* rec = bytes.data() + used;
    // Blanks the deletion byte, so the record is not marked deleted, and any bytes no field
    // covers; put_blank() then gives each field the blank of its type.
    std::memset(rec, ' ', layout.record_length);
    for (const Field& f : layout.fields) codec::put_blank(f, rec + f.offset);
    used += layout.record_length;
  }
  layout.record_count += n;
  header::put_u32(bytes.data() + 4, count());
  return first;
}

void Table::Impl::appended(std::uint32_t first) {
  if (first > count()) return;
  if (mode == Mode::Buffered) {
    dirty = true;
    return;
  }
  bytes.data()[used] = 0x1A;
  header::stamp(bytes.data(), count());
  const std::size_t at = record_offset(first);
  try {
    write_watched(change_of(first, count(), false), [&] {
      patch_file({{at, {bytes.data() + at, used + 1 - at}}, {1, {bytes.data() + 1, 7}}});
    });
  } catch (...) {
    // Nothing was appended: the table ends where its file does.
    layout.record_count = file_count;
    used = record_offset(file_count + 1);
    throw;
  }
  stamped = true;
  file_count = count();
}

// Stamps a copy, so the table's own header stays as it is should the rewrite fail. n may differ
// from the current count.
std::string Table::Impl::stamped_header(std::uint32_t n) const {
  std::string h(bytes.data(), layout.header_length);
  header::stamp(h.data(), n);
  return h;
}

void Table::Impl::replace_file(const std::vector<std::string_view>& parts, std::uint32_t n) {
  settle_before_rewrite(path);
  // parts make up the whole new file, n being its record count. The fields below change only once
  // the file is in place.
  io::replace_file(path, parts);
  file_count = n;
  stamped = true;
}

bool Table::Impl::is_null(const char* rec, int index) const {
  const int bit = null_bit[static_cast<std::size_t>(index)];
  if (bit < 0) return false;
  const char* flags = rec + layout.fields[null_flags_field].offset;
  // Bits count from the lowest of each byte: bit 10 is bit 2 of byte 1.
  return (static_cast<unsigned char>(flags[bit / 8]) >> (bit % 8)) & 1;
}

void Table::Impl::set_null(char* rec, int index, bool null) {
  const int bit = null_bit[static_cast<std::size_t>(index)];
  if (bit < 0) return;
  char& byte = rec[layout.fields[null_flags_field].offset + bit / 8];
  const auto mask = static_cast<unsigned char>(1u << (bit % 8));
  byte = static_cast<char>(null ? (byte | mask) : (byte & ~mask));
}

// Stores v in the record at rec and keeps its null bit in step. A null for a field without such a
// bit goes to the codec like any other value. recno only serves the message; 0 leaves it out.
void Table::Impl::put(char* rec, std::uint32_t recno, int index, const Value& v) {
  const Field& f = field(index);
  if (v.kind == Value::Kind::Null && null_bit[static_cast<std::size_t>(index)] >= 0) {
    codec::put_blank(f, rec + f.offset);
    set_null(rec, index, true);
    return;
  }
  if (auto why = codec::put_value(f, v, rec + f.offset); why != codec::Fault::None)
    fail(codec::describe(why, f) + (recno ? " in record " + std::to_string(recno) : ""));
  // Cleared only once the codec has taken the value, so a refused one leaves a null field null.
  set_null(rec, index, false);
}

Table::Table(std::unique_ptr<Impl> impl) : impl_(std::move(impl)) {}
// Defined here and not in the header, where Impl is incomplete and unique_ptr could not destroy
// it.
Table::Table(Table&&) noexcept = default;
Table& Table::operator=(Table&&) noexcept = default;
Table::~Table() = default;

Result<Table> Table::open(const std::filesystem::path& path, Mode mode) {
  io::Buffer bytes;
  std::size_t size = 0;
  std::string error;
  // Every table is a mapping of its file where the system offers one; a
  // table that may be written maps it privately.
  if (!read_settled(path, bytes, size, error, true, mode != Mode::ReadOnly)) {
    std::error_code ec;
    const bool there = std::filesystem::exists(path, ec) || ec;
    return Result<Table>::failure(error, there ? ErrorKind::Other : ErrorKind::Missing);
  }
  header::Layout layout;
  if (auto fault = header::parse(bytes.data(), size, layout); !fault.empty())
    return Result<Table>::failure(path.string() + ": " + fault, ErrorKind::Damaged);
  return Table(std::make_unique<Impl>(path, mode, std::move(layout), std::move(bytes)));
}

Result<Table> Table::create(const std::filesystem::path& path,
                            const std::vector<FieldSpec>& fields) {
  return create(path, fields, Variant::DBase3, 0);
}

Result<Table> Table::create(const std::filesystem::path& path, const std::vector<FieldSpec>& fields,
                            Variant variant, std::uint8_t code_page) {
  std::string fault;
  std::string h = header::build(fields, variant, code_page, fault);
  if (!fault.empty()) return Result<Table>::failure(path.string() + ": " + fault);
  return create_from_header(path, h);
}

Result<Table> Table::create_from_header(const std::filesystem::path& path, std::string_view h) {
  try {
    settle_before_rewrite(path);
    io::replace_file(path, {h, "\x1A"});
  } catch (const Error& e) {
    return Result<Table>::failure(e.what(), e.kind());
  }
  io::Buffer bytes(h.size() + 1);
  std::memcpy(bytes.data(), h.data(), h.size());
  bytes.data()[h.size()] = 0x1A;
  header::Layout layout;
  if (auto why = header::parse(bytes.data(), h.size() + 1, layout); !why.empty())
    return Result<Table>::failure(path.string() + ": " + why);
  return Table(
      std::make_unique<Impl>(path, Mode::WriteThrough, std::move(layout), std::move(bytes)));
}

const std::filesystem::path& Table::path() const {
  return impl_->path;
}
Variant Table::variant() const {
  return impl_->layout.variant;
}
std::uint8_t Table::code_page() const {
  return impl_->layout.code_page;
}
Mode Table::mode() const {
  return impl_->mode;
}
const std::vector<Field>& Table::fields() const {
  return impl_->layout.fields;
}
std::uint32_t Table::record_count() const {
  return impl_->count();
}
std::uint16_t Table::record_length() const {
  return impl_->layout.record_length;
}

// The lengths are compared first, so that "AB" does not match "ABC" and strncasecmp() stays inside
// both names. Of two fields with the same name the first is found.
int Table::field_index(std::string_view name) const {
  const auto& fields = impl_->layout.fields;
  for (std::size_t i = 0; i < fields.size(); ++i) {
    const Field& f = fields[i];
    if (!f.hidden() && f.name.size() == name.size() &&
        strncasecmp(f.name.data(), name.data(), name.size()) == 0)
      return static_cast<int>(i);
  }
  return -1;
}

int Table::field(std::string_view name) const {
  int i = field_index(name);
  if (i < 0) impl_->fail("no field " + std::string(name));
  return i;
}

std::string_view Table::record(std::uint32_t recno) const {
  return {impl_->record(recno), impl_->layout.record_length};
}

std::string_view Table::raw(std::uint32_t recno, int field) const {
  const Field& f = impl_->field(field);
  return {impl_->record(recno) + f.offset, f.length};
}

bool Table::deleted(std::uint32_t recno) const {
  return *impl_->record(recno) == '*';
}

std::string Table::text(std::uint32_t recno, int field) const {
  const auto r = raw(recno, field);
  return std::string(r);
}

double Table::number(std::uint32_t recno, int field) const {
  const Field& f = impl_->field(field);
  const char* p = impl_->record(recno) + f.offset;
  if (f.type == 'N' || f.type == 'F') {
    double v;
    // Short plain figures take the quick way; what small_unsigned() turns down goes to the full
    // parser.
    return codec::small_unsigned(p, f.length, v) ? v : codec::ascii_number(p, f.length);
  }
  if (!f.numeric()) impl_->fail(codec::describe(codec::Fault::NotNumeric, f));
  return codec::number(f, p);
}

void Table::numbers(std::uint32_t recno, int field, int count, double* out) const {
  const char* rec = impl_->record(recno);
  if (count <= 0) return;
  // Called only for their range checks: with both ends valid, the fields between are valid too.
  impl_->field(field);
  impl_->field(field + count - 1);
  if (impl_->plain_figures(rec, field, count, out)) return;
  // Reached when the quick way declined; it fills all of out anew, field by field.
  for (int i = 0; i < count; ++i) out[i] = number(recno, field + i);
}

// On a stop at field + i, only the first i entries of out can be relied on.
int Table::integers(std::uint32_t recno, int field, int count, std::int64_t* out) const {
  const char* rec = impl_->record(recno);
  if (count <= 0) return -1;
  impl_->field(field);
  impl_->field(field + count - 1);
  if (impl_->plain_figures(rec, field, count, out)) return -1;
  // Whole numbers up to 2^53 pass through a double unchanged.
  constexpr double kExact = 9007199254740992.0;
  for (int i = 0; i < count; ++i) {
    const Field& f = impl_->layout.fields[static_cast<std::size_t>(field + i)];
    if (f.type == 'N' || f.type == 'F') {
      // Read from the digits themselves, not through a double, which could not hold 18 digits
      // exactly.
      if (!codec::whole_figure(rec + f.offset, f.length, f.decimals, out[i])) return field + i;
      continue;
    }
    const double d = number(recno, field + i);
    // Written with a negation so that a NaN, which fails every comparison, is refused too. 2.5
    // stops here because its whole part is 2, and so does 2^53 itself.
    if (!(std::fabs(d) < kExact) || d != std::trunc(d)) return field + i;
    out[i] = static_cast<std::int64_t>(d);
  }
  return -1;
}

Value Table::value(std::uint32_t recno, int field) const {
  const Field& f = impl_->field(field);
  const char* rec = impl_->record(recno);
  // A null field gives a default Value, whose kind is Null, whatever bytes the record holds there.
  if (impl_->is_null(rec, field)) return {};
  return codec::value(f, rec + f.offset);
}

void Table::set_text(std::uint32_t recno, int field, std::string_view bytes) {
  const Field& f = impl_->field(field);
  if (f.type != 'C' && f.type != 'V') impl_->fail("field " + f.name + " is not a text field");
  set_value(recno, field, Value::of_text(std::string(bytes)));
}

void Table::set_number(std::uint32_t recno, int field, double value) {
  const Field& f = impl_->field(field);
  if (!f.numeric()) impl_->fail(codec::describe(codec::Fault::NotNumeric, f));
  set_value(recno, field, Value::of_number(value));
}

void Table::set_value(std::uint32_t recno, int field, const Value& v) {
  impl_->check_writable();
  impl_->keep_original(recno, field);
  // A value that does not fit throws before a byte of the record changes.
  impl_->put(impl_->record(recno), recno, field, v);
  impl_->changed(recno, recno);
}

void Table::set_deleted(std::uint32_t recno, bool deleted) {
  impl_->check_writable();
  impl_->keep_original(recno, -1);
  *impl_->record(recno) = deleted ? '*' : ' ';
  impl_->changed(recno, recno);
}

std::uint32_t Table::append_blank() {
  impl_->check_writable();
  // Memory first, then the file: when appended() throws, it has already taken the record off again
  // and no number is returned.
  const std::uint32_t recno = impl_->add_blank(1);
  impl_->appended(recno);
  return recno;
}

void Table::watch(std::shared_ptr<WriteWatch> watch) {
  impl_->watch = std::move(watch);
  impl_->originals.clear();
}

void Table::close() {
  // Only sets the flag that later calls test. Changes still waiting in a buffered table are not
  // written here, so save_all() has to come first.
  impl_->closed = true;
}

}  // namespace th::dbf
