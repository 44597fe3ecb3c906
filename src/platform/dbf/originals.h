#pragma once
// What the file holds of the bytes a watched table changed since its last
// write, kept field by field: a pass that rewrites one field of many records
// keeps that field of each, not a copy of every record it touches.
#include <cstdint>
#include <string>
#include <vector>

namespace th::dbf {

/// The file's bytes of the spans of records changed since the last write.
class Originals {
 public:
  /// Keeps length bytes at offset of record recno, as rec (its bytes) holds
  /// them now, before they change. A span kept again keeps its first bytes.
  void keep(std::uint32_t recno, const char* rec, std::uint16_t offset, std::uint16_t length);
  /// Some bytes of record recno are kept.
  bool contains(std::uint32_t recno) const;
  /// The records first..last with kept bytes, in order.
  std::vector<std::uint32_t> records(std::uint32_t first, std::uint32_t last) const;
  /// Puts the kept bytes of record recno back into rec, its bytes now.
  void restore(std::uint32_t recno, char* rec) const;
  /// Forgets the bytes of records first..last.
  void forget(std::uint32_t first, std::uint32_t last);
  /// Forgets all.
  void clear();

 private:
  struct Span {
    std::uint32_t recno;
    std::uint32_t at;  // into bytes_
    std::uint16_t offset, length;
  };
  using Spans = std::vector<Span>;
  /// The spans of records first..last, the spans sorted by record first.
  std::pair<Spans::const_iterator, Spans::const_iterator> range(std::uint32_t first,
                                                                std::uint32_t last) const;

  // In the order kept, sorted by record (keeping that order within one)
  // when looked up; the keeps of a pass mostly come in order.
  mutable Spans spans_;
  mutable bool sorted_ = true;
  std::string bytes_;
};

}  // namespace th::dbf
