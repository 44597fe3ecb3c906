// Operations over whole tables: copying structure and files, appending from
// another table, replacing in many records, pack and zap, buffering, orders.
#include <algorithm>
#include <cmath>
#include <cstring>
#include <numeric>

#include "platform/dbf/codec.h"
#include "platform/dbf/table_impl.h"

namespace th::dbf {
namespace {

// A text field receives a number as the digits written in the source field
// when it has them, so that "12.50" stays "12.50".
Value number_as_text(const Field& from, std::string_view raw, double number) {
  // N and F fields keep their figure as text in the record, so the blanks at both ends are cut and
  // the rest is taken as it stands: "   12.50" gives "12.50". A field of blanks alone gives a Null
  // value, not the text "0".
  if (from.type == 'N' || from.type == 'F') {
    const auto first = raw.find_first_not_of(' ');
    if (first == std::string_view::npos) return {};
    const auto last = raw.find_last_not_of(' ');
    return Value::of_text(std::string(raw.substr(first, last - first + 1)));
  }
  return Value::of_text(codec::number_text(number));
}

}  // namespace

Result<Table> Table::copy_structure(const std::filesystem::path& path) const {
  std::string h = impl_->stamped_header(0);
  // The copy has no index file beside it: a Visual FoxPro reader would look
  // for the structural index the flag announces.
  if (header::is_visual_foxpro(impl_->layout.variant)) h[28] = static_cast<char>(h[28] & ~0x01);
  return create_from_header(path, h);
}

// Builds the new records in the room beyond the table's used bytes and counts them in only after
// the loop, so a value that does not fit leaves the table as it was.
void Table::append_from(const Table& source, const std::function<bool(std::uint32_t)>& keep) {
  Impl& t = *impl_;
  t.check_writable();
  const Impl& s = *source.impl_;
  struct Match {
    int to, from;
    bool same_bytes;
  };
  std::vector<Match> matches;
  for (std::size_t i = 0; i < t.layout.fields.size(); ++i) {
    const Field& f = t.layout.fields[i];
    if (f.hidden()) continue;
    const int j = source.field_index(f.name);
    if (j < 0) continue;
    const Field& g = s.layout.fields[static_cast<std::size_t>(j)];
    // Bytes may be copied unparsed only between fields of the same type, width and decimals.
    // Neither may be nullable, because the null mark is a bit in _NullFlags and would not travel
    // with the field's own bytes.
    const bool same = f.type == g.type && f.length == g.length && f.decimals == g.decimals &&
                      t.null_bit[i] < 0 && s.null_bit[static_cast<std::size_t>(j)] < 0;
    matches.push_back({static_cast<int>(i), j, same});
  }
  const std::uint32_t n = s.count();  // before growing: source may be this table
  if (n == 0) return;
  // Room is made for all n records, though keep may take fewer. This has to come before out is
  // taken, since growing the buffer can move it, and with it the source's records when a table is
  // appended to itself.
  t.reserve(n);
  const std::uint16_t length = t.layout.record_length;
  char* out = t.bytes.data() + t.used;
  std::uint32_t appended = 0;
  for (std::uint32_t r = 1; r <= n; ++r) {
    if (keep && !keep(r)) continue;
    const char* in = s.record(r);
    std::memset(out, ' ', length);
    // Every field starts as a blank one, hidden fields included, so those without a match in the
    // source need no further step.
    for (const Field& f : t.layout.fields) codec::put_blank(f, out + f.offset);
    // A flag that is neither blank nor '*' becomes a blank here; review_append is what counts such
    // records.
    out[0] = in[0] == '*' ? '*' : ' ';
    for (const Match& m : matches) {
      const Field& f = t.layout.fields[static_cast<std::size_t>(m.to)];
      const Field& g = s.layout.fields[static_cast<std::size_t>(m.from)];
      if (m.same_bytes) {
        std::memcpy(out + f.offset, in + g.offset, f.length);
        continue;
      }
      try {
        Value v = source.value(r, m.from);
        if (v.kind == Value::Kind::Number && (f.type == 'C' || f.type == 'V')) {
          v = number_as_text(g, {in + g.offset, g.length}, v.number);
          // The width is tested after the blanks are cut, so "   12.50" from an N field of 8 fits
          // a C field of 5. A longer figure throws, where set_text would cut it.
          if (v.text.size() > f.length) t.fail(codec::describe(codec::Fault::TooWide, f));
        }
        t.put(out, 0, m.to, v);
      } catch (const Error& e) {
        // Nothing was appended: the records so far lie beyond the table's end.
        throw Error(std::string(e.what()) + " (appending record " + std::to_string(r) + " of " +
                    s.path.string() + ")");
      }
    }
    out += length;
    ++appended;
  }
  if (appended == 0) return;
  // Taken before the count grows: with 10 records and 3 appended, first is 11. The used size, the
  // count and the count in the header bytes are then all brought up to date before appended() may
  // write them to the file.
  const std::uint32_t first = t.count() + 1;
  t.used += std::size_t(appended) * length;
  t.layout.record_count += appended;
  header::put_u32(t.bytes.data() + 4, t.count());
  t.appended(first);
}

// Works in two passes: first the deletion flags of every source record, then the figures of the
// records keep admits. The second pass is left out when a matched source field can give no numbers
// at all.
AppendReview Table::review_append(const Table& source,
                                  const std::function<bool(std::uint32_t)>& keep) const {
  const Impl& t = *impl_;
  const Impl& s = *source.impl_;
  AppendReview review;
  for (std::uint32_t r = 1; r <= s.count(); ++r) {
    const char flag = s.record(r)[0];
    if (flag == ' ' || flag == '*') continue;
    if (!review.not_records++) review.first_not_record = r;
  }
  struct Figure {
    const Field* to;
    const Field* from;
    double whole_limit;  // the first whole number too wide for the field
  };
  std::vector<Figure> figures;
  for (const Field& f : t.layout.fields) {
    if (f.hidden() || !f.numeric()) continue;
    const int j = source.field_index(f.name);
    if (j < 0) continue;
    const Field& g = s.layout.fields[static_cast<std::size_t>(j)];
    const bool text = g.type == 'N' || g.type == 'F' || g.type == 'C' || g.type == 'V';
    if (!text && !g.numeric()) {
      if (review.no_number_field.empty()) review.no_number_field = g.name;
      continue;
    }
    // The decimals and their point take room from the whole part: a field of width 8 with 2
    // decimals has 8 - 3 = 5 whole places, so the limit is 100000 and 99999 still passes the quick
    // test.
    const int whole_places = f.length - (f.decimals ? f.decimals + 1 : 0);
    figures.push_back({&f, &g, std::pow(10.0, whole_places)});
  }
  if (!review.no_number_field.empty()) return review;
  char scratch[256];
  for (std::uint32_t r = 1; r <= s.count(); ++r) {
    if (keep && !keep(r)) continue;
    const char* in = s.record(r);
    for (const Figure& m : figures) {
      const Field& f = *m.to;
      const Field& g = *m.from;
      const char* p = in + g.offset;
      double v = 0;
      // The usual figure, blanks and digits within the whole places of an N
      // field, is taken without the careful reading below.
      if ((g.type == 'N' || g.type == 'F') && (f.type == 'N' || f.type == 'F') &&
          codec::small_unsigned(p, g.length, v) && v < m.whole_limit)
        continue;
      bool number = true;
      if (g.type == 'N' || g.type == 'F' || g.type == 'C' || g.type == 'V') {
        number = codec::decimal_number(p, g.length, v);
      } else {
        // The field's index is its distance from the start of the source's field list, into which
        // g refers. A null counts as a number and leaves v at 0; an infinity or NaN does not.
        const Value value = source.value(r, static_cast<int>(&g - s.layout.fields.data()));
        number = value.kind == Value::Kind::Null ||
                 (value.kind == Value::Kind::Number && std::isfinite(value.number));
        v = value.number;
      }
      // A trial write into scratch applies the field's own rules of width and decimals without
      // touching the table.
      if (number && f.length <= sizeof scratch)
        number = codec::put_number(f, v, scratch) == codec::Fault::None;
      if (number) continue;
      if (!review.bad_figures++) {
        review.first_bad_figure = r;
        review.bad_field = g.name;
      }
      // One bad value settles the record, so bad_figures counts records and not values.
      break;
    }
  }
  return review;
}

void Table::replace_all(int field, const Value& value,
                        const std::function<bool(std::uint32_t)>& pred) {
  Impl& t = *impl_;
  t.check_writable();
  // Checks the index before any record is touched; a wrong one throws even when pred would choose
  // no record.
  t.field(field);
  // Changed records close together go to the file in one write.
  const std::uint32_t gap = std::max<std::uint32_t>(1, 4096 / t.layout.record_length);
  std::uint32_t first = 0, last = 0;
  for (std::uint32_t r = 1; r <= t.count(); ++r) {
    if (pred && !pred(r)) continue;
    // Must come before put, which overwrites the bytes to be kept.
    t.keep_original(r, field);
    t.put(t.record(r), r, field, value);
    // With records of 100 bytes gap is 40: after record 10, a change in record 50 joins the run,
    // while one in record 51 closes it and starts another. The unchanged records between are
    // written along with the run. The minimum gap of 1 keeps neighbouring records together when a
    // record is longer than 4096 bytes.
    if (first && r - last > gap) {
      t.changed(first, last);
      first = 0;
    }
    if (!first) first = r;
    last = r;
  }
  if (first) t.changed(first, last);
}

void Table::pack() {
  Impl& t = *impl_;
  t.check_writable();
  const std::uint16_t length = t.layout.record_length;
  const char* base = t.bytes.data();
  // The live records as runs of the buffer, written without copying.
  std::vector<std::string_view> parts{{}};
  std::uint32_t live = 0;
  for (std::uint32_t r = 1; r <= t.count(); ++r) {
    const char* rec = base + t.record_offset(r);
    if (*rec == '*') continue;
    ++live;
    auto& back = parts.back();
    // A live record that starts where the last run ends lengthens that run. With record 3 of 4
    // deleted, the runs are 1-2 and 4. The size test keeps the first part out of this, as it is
    // held for the header, which can be made only once live is known.
    if (parts.size() > 1 && back.data() + back.size() == rec)
      back = {back.data(), back.size() + length};
    else
      parts.emplace_back(rec, length);
  }
  const std::string h = t.stamped_header(live);
  parts[0] = h;
  parts.emplace_back("\x1A", 1);
  t.write_watched(t.watch ? t.change_of(1, t.count(), true) : TableChange{},
                  [&] { t.replace_file(parts, live); });
  // The buffer is closed up only after the file is written, because parts point into it and a
  // failed write must leave every record in place. Runs move towards the front in order, so none
  // overwrites a later one; memmove is needed as a run may overlap its own target. The loop passes
  // over the header and the end byte.
  char* to = t.bytes.data() + t.layout.header_length;
  for (std::size_t i = 1; i + 1 < parts.size(); ++i) {
    std::memmove(to, parts[i].data(), parts[i].size());
    to += parts[i].size();
  }
  std::memcpy(t.bytes.data(), h.data(), h.size());
  t.layout.record_count = live;
  t.used = t.record_offset(live + 1);
  t.clear_dirty();
}

void Table::zap() {
  Impl& t = *impl_;
  t.check_writable();
  const std::string h = t.stamped_header(0);
  // Runs over file_count, not count(): records appended to a buffered table and never saved were
  // not in the file.
  std::vector<TableChange::Numbers> removed;
  if (t.watch)
    for (std::uint32_t r = 1; r <= t.file_count; ++r) removed.push_back({r, 0});
  const TableChange change(
      t.file_count, 0, std::move(removed),
      [&t](std::uint32_t r, std::string& scratch) { return t.file_record(r, scratch); }, {});
  // The change reads the old records out of the buffer, so the count and used size are reset only
  // after this call.
  t.write_watched(change, [&] { t.replace_file({h, "\x1A"}, 0); });
  std::memcpy(t.bytes.data(), h.data(), h.size());
  t.layout.record_count = 0;
  t.used = t.layout.header_length;
  t.clear_dirty();
}

void Table::save_all() {
  Impl& t = *impl_;
  if (t.mode != Mode::Buffered || !t.dirty) return;
  t.check_writable();
  // A few changed records go into the file in place through its journal:
  // each run of them costs about what rewriting 4 KB of the file does, and
  // its bytes are read, journaled and written. With more, or with a new
  // count, the file is written anew beside the old one and renamed into place.
  constexpr std::uint64_t kRunCost = 4096;
  // For 1000 records of 100 bytes and a header of 321, the file's records end at 100321. Each
  // changed record costs 4096 + 300 = 4396, so 22 of them (96712) are journaled and 23 (101108)
  // bring a full rewrite.
  const std::uint64_t journaled =
      std::uint64_t(t.dirty_count) * (kRunCost + 3 * std::uint64_t(t.layout.record_length));
  t.write_watched(t.watch ? t.change_of(1, t.count(), false) : TableChange{}, [&] {
    if (t.count() != t.file_count || journaled > t.record_offset(t.file_count + 1)) {
      const std::string h = t.stamped_header(t.count());
      const char* records = t.bytes.data() + t.layout.header_length;
      t.replace_file({h, {records, t.used - t.layout.header_length}, "\x1A"}, t.count());
      std::memcpy(t.bytes.data(), h.data(), h.size());
    } else {
      t.patch_file(t.dirty_patches());
      t.stamped = true;
    }
  });
  // Reached only when the write succeeded; after an Error the changes stay noted and can be saved
  // again.
  t.clear_dirty();
}

void Table::discard_all() {
  Impl& t = *impl_;
  if (t.mode != Mode::Buffered || t.closed) return;
  // The file is read into a second table first, so a failed open throws with the unsaved changes
  // still held.
  auto reread = open(t.path, Mode::Buffered);
  if (!reread) throw Error(reread.error());
  // The watch is taken out before impl_ is replaced, which destroys the state t refers to; t must
  // not be used after that.
  auto watch = std::move(t.watch);
  impl_ = std::move(reread.value().impl_);
  impl_->watch = std::move(watch);
}

bool Table::dirty() const {
  return impl_->dirty;
}

void Table::set_mode(Mode mode) {
  if (impl_->dirty) impl_->fail("unsaved changes in the buffered table");
  // A table opened to read may be a mapping of its file: it is written in a copy.
  if (mode != Mode::ReadOnly && !impl_->bytes.writable())
    impl_->bytes = impl_->bytes.copy(impl_->used);
  impl_->mode = mode;
}

std::vector<std::uint32_t> order_by(const Table& table,
                                    const std::function<std::string(std::uint32_t)>& key) {
  const std::uint32_t n = table.record_count();
  std::vector<std::string> keys(n);
  // Each key is made once, not at every comparison. Keys compare byte by byte, and as the sort
  // starts from file order, the keys "B", "A", "B" give 2, 1, 3.
  for (std::uint32_t r = 1; r <= n; ++r) keys[r - 1] = key(r);
  std::vector<std::uint32_t> order = natural_order(table);
  std::stable_sort(order.begin(), order.end(),
                   [&](std::uint32_t a, std::uint32_t b) { return keys[a - 1] < keys[b - 1]; });
  return order;
}

std::vector<std::uint32_t> filter(const std::vector<std::uint32_t>& order,
                                  const std::function<bool(std::uint32_t)>& pred) {
  std::vector<std::uint32_t> out;
  // Unlike the optional keep and pred of the table's methods, pred must be set here: calling an
  // empty function throws.
  std::copy_if(order.begin(), order.end(), std::back_inserter(out), pred);
  return out;
}

std::vector<std::uint32_t> natural_order(const Table& table) {
  std::vector<std::uint32_t> order(table.record_count());
  std::iota(order.begin(), order.end(), 1u);
  return order;
}

Status copy_table_file(const std::filesystem::path& from, const std::filesystem::path& to) {
  io::Buffer bytes;
  std::size_t size = 0;
  std::string error;
  if (!read_settled(from, bytes, size, error)) return Status::failure(error);
  try {
    // A journal left beside the target belongs to its old bytes, so it is dealt with before the
    // new file takes that name.
    settle_before_rewrite(to);
    io::replace_file(to, {{bytes.data(), size}});
  } catch (const Error& e) {
    return Status::failure(e.what(), e.kind());
  }
  return Status::success();
}

}  // namespace th::dbf
