#pragma once
// Duplicates: records of one data file with the same unit and article (or,
// in form 01C, line). The duplicate pass sets the duplicate mark of the error
// code afresh; the twin adjustment takes it off the live twins of records
// about to be removed.
#include <cstdint>
#include <string>
#include <vector>

#include "checking/check_form.h"
#include "checking/error_codes.h"
#include "platform/dbf/table.h"

namespace th::checking {

/// ktlapbg: clears every duplicate mark, then marks every member of each group
/// of neighbours in order (the unit-article order) whose trimmed unit codes
/// are equal and whose trimmed article codes are equal regardless of case.
/// Gives sobglap: the number of records that carry the mark afterwards.
std::uint32_t ktlapbg(dbf::Table& data, const std::vector<std::uint32_t>& order,
                      const DataFields& fields);
/// What the duplicate pass compares of each record: its trimmed unit code and
/// its trimmed, lower-cased article code, packed into one number where they
/// are short, read record by record (by ktlapbg, or on the way of another walk
/// over the file while the record's bytes are at hand).
class DuplicateKeys {
 public:
  /// The keys of data, whose fields f hold the codes; data must outlive them.
  DuplicateKeys(const dbf::Table& data, const DataFields& f);
  /// Takes the codes of record r.
  void add(std::uint32_t r);
  /// Records a and b (both added) are duplicates of each other.
  bool same(std::uint32_t a, std::uint32_t b) const;

 private:
  const dbf::Table& data_;
  DataFields f_;
  std::string lowered_;
  std::vector<std::uint64_t> keys_;  // by record number
};

/// ktlapbg on the file as it stands, written nowhere: its codes read and its
/// keys taken in one walk over it; gives the codes as the pass leaves them,
/// and sobglap.
ErrorCodes duplicate_codes(const dbf::Table& data, const std::vector<std::uint32_t>& order,
                           const DataFields& fields, std::uint32_t& sobglap);
/// ktlapbg on codes held in memory, for a check that writes them afterwards.
std::uint32_t ktlapbg(const dbf::Table& data, const std::vector<std::uint32_t>& order,
                      const DataFields& fields, ErrorCodes& codes);
/// The same with the keys of every record taken already.
std::uint32_t ktlapbg(const std::vector<std::uint32_t>& order, const DuplicateKeys& keys,
                      ErrorCodes& codes);

/// prgdoiloibgxoa: every record not marked for deletion that has the trimmed
/// unit and article codes (case counting) of a record marked for deletion
/// loses its duplicate mark; the marked records keep their codes.
void prgdoiloibgxoa(dbf::Table& data, const DataFields& fields);

}  // namespace th::checking
