#pragma once
// The DBF table engine. A table is read whole into memory as its record bytes;
// values are parsed where they are asked for. Writes go through to the file at
// once (write-through) unless the table is buffered, where they wait for
// save_all() or vanish with discard_all(). Every write leaves the old records
// or the new ones, whenever the writer is killed: changes in place go through
// a journal of the old bytes (journal.h) that the next open applies; whole-file
// rewrites (pack, zap, a save of many changes or of a new count, create over
// an existing file) write a new file beside the old one and rename it into place.
#include <cstdint>
#include <filesystem>
#include <functional>
#include <memory>
#include <optional>
#include <stdexcept>
#include <string>
#include <string_view>
#include <vector>

#include "platform/dbf/write_watch.h"
#include "platform/result.h"

namespace th::dbf {

/// A fault of a table that ends the command: names the file and what is
/// wrong, and of what kind the fault is (a full disk, a read-only folder).
class Error : public std::runtime_error {
 public:
  explicit Error(const std::string& what, ErrorKind kind = ErrorKind::Other)
      : std::runtime_error(what), kind_(kind) {}
  ErrorKind kind() const { return kind_; }

 private:
  ErrorKind kind_;
};

/// Header variants read and written.
enum class Variant : std::uint8_t {
  DBase3 = 0x03,
  DBase3Memo = 0x83,
  FoxPro2 = 0xF5,
  VisualFoxPro = 0x30,
  VisualFoxProAutoinc = 0x31,
  VisualFoxProVar = 0x32,
};

/// One field as the header describes it.
struct Field {
  std::string name;  ///< as stored (case kept); looked up without regard to case
  char type = 'C';   ///< C N F L D I B Y T M, '0' for _NullFlags
  std::uint16_t length = 0;
  std::uint8_t decimals = 0;
  std::uint8_t flags = 0;    ///< VFP field flags (0x01 hidden system field)
  std::uint32_t offset = 0;  ///< position in the record, the deletion byte being 0
  /// Hidden system fields (_NullFlags) are not user fields.
  bool hidden() const { return type == '0' || (flags & 0x01) != 0; }
  /// N, F, I, B, Y hold numbers.
  bool numeric() const;
};

/// A field to create: character or numeric (and the other types the engine reads).
struct FieldSpec {
  std::string name;
  char type = 'C';
  std::uint16_t length = 1;
  std::uint8_t decimals = 0;
};

/// A value read from a field. Texts are the raw bytes (TCVN3), untrimmed.
struct Value {
  enum class Kind { Text, Number, Logical, Date, Null, Bytes } kind = Kind::Null;
  std::string text;  ///< Text, Date (YYYYMMDD or blanks; T: YYYYMMDDhhmmss), Bytes (M and the like)
  double number = 0;     ///< Number
  bool logical = false;  ///< Logical
  static Value of_text(std::string s) { return {Kind::Text, std::move(s), 0, false}; }
  static Value of_number(double d) { return {Kind::Number, {}, d, false}; }
  static Value of_logical(bool b) { return {Kind::Logical, {}, 0, b}; }
};

/// What an append of another table's records would meet, found before any is
/// appended: records that are none (a deletion flag neither blank nor '*'),
/// a field of the source from which no number comes into a numeric field,
/// and records holding a value that is no number of the field it would go to.
struct AppendReview {
  std::uint32_t not_records = 0;       ///< how many flags are neither blank nor '*'
  std::uint32_t first_not_record = 0;  ///< the first such record, 0 when none
  std::string no_number_field;         ///< a source field of a type without numbers (M, D, L)
  std::uint32_t bad_figures = 0;       ///< records to be appended holding such a value
  std::uint32_t first_bad_figure = 0;  ///< the first of them, 0 when none
  std::string bad_field;               ///< the source's field of its first such value
  /// True when nothing stands in the way of the append.
  bool clean() const { return !not_records && no_number_field.empty() && !bad_figures; }
};

/// How a table takes changes.
enum class Mode { WriteThrough, Buffered, ReadOnly };

/// An open table. Record numbers count from 1 as in xBase.
class Table {
 public:
  Table(Table&&) noexcept;
  Table& operator=(Table&&) noexcept;
  ~Table();

  /// Opens the table at path whatever its extension. A damaged file gives an
  /// error naming the file and the fault; nothing is ever written to it.
  static Result<Table> open(const std::filesystem::path& path, Mode mode = Mode::WriteThrough);
  /// Creates an empty dBASE III table with the given fields, replacing any
  /// file of that name.
  static Result<Table> create(const std::filesystem::path& path,
                              const std::vector<FieldSpec>& fields);
  /// Creates an empty table of the given variant and code-page byte.
  static Result<Table> create(const std::filesystem::path& path,
                              const std::vector<FieldSpec>& fields, Variant variant,
                              std::uint8_t code_page);
  /// Creates an empty table at path with this table's structure, variant and
  /// code page, replacing any file of that name.
  Result<Table> copy_structure(const std::filesystem::path& path) const;

  const std::filesystem::path& path() const;
  Variant variant() const;
  std::uint8_t code_page() const;
  Mode mode() const;
  /// Changes how the table takes changes; a buffered table holding changes
  /// must be saved or discarded first (Error otherwise).
  void set_mode(Mode mode);

  /// Every field, hidden ones included, in file order.
  const std::vector<Field>& fields() const;
  /// Index of the user field of that name, without regard to case; -1 when none.
  int field_index(std::string_view name) const;
  /// field_index that throws Error naming the table when the field is missing.
  int field(std::string_view name) const;
  std::uint32_t record_count() const;
  std::uint16_t record_length() const;

  /// The raw bytes of a record, deletion flag first. Views into the table's
  /// buffer stay valid until the next append, pack, zap or discard_all.
  std::string_view record(std::uint32_t recno) const;
  /// The raw bytes of one field.
  std::string_view raw(std::uint32_t recno, int field) const;
  bool deleted(std::uint32_t recno) const;
  /// The field's bytes (C), untrimmed.
  std::string text(std::uint32_t recno, int field) const;
  /// The field's number (N F I B Y); an empty N field is 0.
  double number(std::uint32_t recno, int field) const;
  /// The numbers of count consecutive numeric fields from field on, into out:
  /// the figures of a record in one call, for sums over large tables.
  void numbers(std::uint32_t recno, int field, int count, double* out) const;
  /// The same figures as whole numbers, for exact sums, exact for N fields
  /// of up to 18 digits. A sum must not take a guess for a field that holds
  /// no whole number: the reading stops there and gives that field's index,
  /// else -1. An N or F field holds one when it is blank (0) or holds an
  /// optional sign and digits between blanks, in a field with decimals
  /// followed by a point and zeros; anything else ("******", "1,5", "1.5",
  /// "1e3", NUL bytes) is none. Other types hold one when their value is
  /// whole and below 2^53.
  [[nodiscard]] int integers(std::uint32_t recno, int field, int count, std::int64_t* out) const;
  /// Any field as a value.
  Value value(std::uint32_t recno, int field) const;

  /// Sets a C field: the bytes left-aligned, blank-padded, cut at the width.
  void set_text(std::uint32_t recno, int field, std::string_view bytes);
  /// Sets a numeric field, right-aligned in its width with its decimals; a
  /// value that does not fit throws Error, never a cut figure.
  void set_number(std::uint32_t recno, int field, double value);
  /// Sets any field from a value of a matching kind.
  void set_value(std::uint32_t recno, int field, const Value& v);
  void set_deleted(std::uint32_t recno, bool deleted);

  /// Appends a blank record and gives its number.
  std::uint32_t append_blank();
  /// Appends every record of source, fields matched by name without regard to
  /// case; a field the source lacks stays blank. Text into a number field takes
  /// the text's number (blank text: blank field); a number into a text field
  /// is written as its digits, left-aligned. Deletion flags are carried over.
  /// With keep, only the source's records for which it holds are appended.
  void append_from(const Table& source, const std::function<bool(std::uint32_t)>& keep = {});
  /// What append_from(source, keep) would meet, the append not made: a
  /// value goes into a numeric field only when it is a number written as an
  /// N field writes one (blank is 0), that the field holds as it is (its
  /// width, its decimals), so that another program's bytes never reach a
  /// figure. Every record's flag is looked at, kept or not.
  AppendReview review_append(const Table& source,
                             const std::function<bool(std::uint32_t)>& keep = {}) const;
  /// Sets field to value in every record for which pred holds (all when empty).
  void replace_all(int field, const Value& value,
                   const std::function<bool(std::uint32_t)>& pred = {});
  /// Removes the records marked for deletion, rewriting the file.
  void pack();
  /// Removes every record, rewriting the file.
  void zap();

  /// Buffered tables: writes every change to the file (overwriting, no
  /// conflict test), or drops them all and rereads the file.
  void save_all();
  void discard_all();
  /// True when a buffered table holds changes not yet saved.
  bool dirty() const;
  /// Counts the changes of the records since the table was opened (each
  /// write of a field or mark, append, pack, zap and discard), so that what
  /// was taken from them can tell whether it still holds.
  std::uint64_t revision() const;

  /// Tells watch of every later write that changes a record (write_watch.h),
  /// or no one when it is null.
  void watch(std::shared_ptr<WriteWatch> watch);

  /// Closes the file; the table must not be used afterwards.
  void close();

 private:
  struct Impl;
  explicit Table(std::unique_ptr<Impl> impl);
  static Result<Table> create_from_header(const std::filesystem::path& path,
                                          std::string_view header);
  std::unique_ptr<Impl> impl_;
};

/// Record numbers 1..n of table ordered by key (stable: equal keys keep file
/// order). Orders are held in memory, never written.
std::vector<std::uint32_t> order_by(const Table& table,
                                    const std::function<std::string(std::uint32_t)>& key);
/// The record numbers of order for which pred holds, in the same order.
std::vector<std::uint32_t> filter(const std::vector<std::uint32_t>& order,
                                  const std::function<bool(std::uint32_t)>& pred);
/// 1..record_count in file order.
std::vector<std::uint32_t> natural_order(const Table& table);

/// Copies a whole file, replacing the target through a new file renamed into place.
Status copy_table_file(const std::filesystem::path& from, const std::filesystem::path& to);

}  // namespace th::dbf
