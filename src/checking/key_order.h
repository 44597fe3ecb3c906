#pragma once
// The unit-article order in which checks, corrections and listings walk a
// data file, built once by sorting the keys of all records.
#include <cstdint>
#include <string>
#include <vector>

#include "checking/check_form.h"
#include "platform/dbf/table.h"

namespace th::checking {

/// Record numbers of data in the order of the unit-article key (with the line
/// number in place of the article for 01C), records of equal keys in stored
/// order; records marked for deletion included.
std::vector<std::uint32_t> unit_article_order(const dbf::Table& data, const DataFields& fields);

/// unit_article_order built record by record, for a walk over the file that
/// does other work on the way and hands each record's key over while its
/// bytes are at hand.
class KeyOrderBuilder {
 public:
  /// The order of data, whose fields f hold the codes; data must outlive it.
  KeyOrderBuilder(const dbf::Table& data, const DataFields& f);
  /// Takes the key of record r; records come once each, 1 to the last, in order.
  void add(std::uint32_t r);
  /// The order of the records added.
  std::vector<std::uint32_t> order();

  /// Most of a short key: 12 bytes, held as two numbers.
  struct ShortKey {
    std::uint64_t hi;
    std::uint32_t lo;
    std::uint32_t recno;
  };

 private:
  const dbf::Table& data_;
  DataFields f_;
  std::string key_;
  std::vector<ShortKey> keys_;
  bool short_ = true;  // every key so far fits a ShortKey
};

}  // namespace th::checking
