#pragma once
// What a write of a table puts into its file, told to a watcher before the
// first byte changes and once the file holds it, so that a record of changes
// kept elsewhere can go with the write as one unit.
#include <cstdint>
#include <string>
#include <vector>

namespace th::dbf {

/// One record a write changes: its bytes (deletion flag first) before and after.
struct RecordChange {
  std::uint32_t recno = 0;        ///< its number before the write; for an appended one, after
  std::uint32_t recno_after = 0;  ///< its number once written; 0 when the write removes it
  std::string before;             ///< empty for an appended record
  std::string after;              ///< empty for a removed one
};

/// The records one write changes, in order of their numbers.
struct TableChange {
  std::uint32_t count_before = 0;  ///< records the file held
  std::uint32_t count_after = 0;   ///< records it holds once written
  std::vector<RecordChange> records;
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
