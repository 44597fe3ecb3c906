#pragma once
// The error codes of every record of a data file, held in memory while the
// passes of a check work on them, so that each code is read once and each
// record whose code changed is written once, with its final code.
#include <cstdint>
#include <vector>

#include "checking/check_form.h"
#include "platform/dbf/table.h"

namespace th::checking {

/// The codes of a data file's records by record number.
class ErrorCodes {
 public:
  /// The codes data holds now.
  ErrorCodes(const dbf::Table& data, const DataFields& fields);
  /// Room for the codes of record_count records, each read with read() by a
  /// pass that visits every record anyway.
  explicit ErrorCodes(std::uint32_t record_count)
      : read_(record_count + 1), codes_(record_count + 1) {}

  /// Reads the code of record recno from data into its place; gives it.
  int read(const dbf::Table& data, const DataFields& fields, std::uint32_t recno) {
    return codes_[recno] = read_[recno] = error_code(data, fields, recno);
  }

  /// The code of a record (1 .. record count).
  int operator[](std::uint32_t recno) const { return codes_[recno]; }
  void set(std::uint32_t recno, int code) { codes_[recno] = code; }
  /// The code of a record differs from the one read and not yet written.
  bool changed(std::uint32_t recno) const { return codes_[recno] != read_[recno]; }
  /// The number of records.
  std::size_t size() const { return codes_.size() - 1; }
  /// Writes into data the codes that differ from those it held when read,
  /// through the table's own writes; gives how many records changed.
  std::uint32_t write(dbf::Table& data, const DataFields& fields);

 private:
  std::vector<int> read_;   // as read, index 0 unused
  std::vector<int> codes_;  // as the passes left them
};

}  // namespace th::checking
