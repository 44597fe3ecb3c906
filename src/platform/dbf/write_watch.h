#pragma once
// What a write of a table puts into its file, told to a watcher before the
// first byte changes and once the file holds it, so that a record of changes
// kept elsewhere can go with the write as one unit.
#include <cstdint>
#include <functional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace th::dbf {

/// One record a write changes: its bytes (deletion flag first) before and after.
struct RecordChange {
  std::uint32_t recno = 0;        ///< its number before the write; for an appended one, after
  std::uint32_t recno_after = 0;  ///< its number once written; 0 when the write removes it
  std::string_view before;        ///< empty for an appended record
  std::string_view after;         ///< empty for a removed one
};

/// The records one write changes, in order of their numbers. Their bytes
/// are made as they are visited, one record at a time, so that a write of
/// many records never holds a copy of them all.
class TableChange {
 public:
  /// A record by its numbers before and after the write (0 after: removed).
  struct Numbers {
    std::uint32_t recno = 0, recno_after = 0;
  };
  /// The bytes of a record by its number before the write, made in scratch
  /// where need be.
  using Bytes = std::function<std::string_view(std::uint32_t recno, std::string& scratch)>;

  TableChange() = default;
  /// records: the records changed; before gives the bytes the file holds of
  /// those it held (recno up to count_before), after the bytes the write
  /// leaves of those it keeps.
  TableChange(std::uint32_t count_before, std::uint32_t count_after, std::vector<Numbers> records,
              Bytes before, Bytes after)
      : count_before(count_before),
        count_after(count_after),
        records_(std::move(records)),
        before_(std::move(before)),
        after_(std::move(after)) {}

  std::uint32_t count_before = 0;  ///< records the file held
  std::uint32_t count_after = 0;   ///< records it holds once written

  /// No record changes.
  bool empty() const { return records_.empty(); }
  /// Calls visit with each record in order; its views hold during the call only.
  void each(const std::function<void(const RecordChange&)>& visit) const {
    std::string before_scratch, after_scratch;
    for (const auto& [recno, recno_after] : records_) {
      RecordChange r{recno, recno_after, {}, {}};
      if (recno <= count_before) r.before = before_(recno, before_scratch);
      if (recno_after != 0) r.after = after_(recno, after_scratch);
      visit(r);
    }
  }

 private:
  std::vector<Numbers> records_;
  Bytes before_, after_;
};

/// Told of every write of a watched table that changes a record.
class WriteWatch {
 public:
  virtual ~WriteWatch() = default;
  /// Before the write reaches the file; an exception stops it with the file
  /// as it was.
  virtual void before_write(const TableChange& change) = 0;
  /// Once the file holds the write.
  virtual void after_write() = 0;
  /// The write announced failed and the file holds what it held before.
  virtual void write_failed() = 0;
};

}  // namespace th::dbf
