#pragma once
// The shared string table (SST) of a workbook: every distinct text once,
// cells referring to it by index.
#include <cstdint>
#include <string>
#include <unordered_map>
#include <vector>

#include "platform/xls/biff_stream.h"

namespace th::xls {

/// Distinct texts in order of first use, with the number of cells using them.
class SharedStrings {
 public:
  /// The index of text (UTF-16), adding it when new; counts one more reference.
  std::uint32_t add(std::u16string text);
  /// Writes SST (continued in CONTINUE records past 8 224 bytes) and EXTSST.
  void write(BiffStream& out) const;

 private:
  std::vector<const std::u16string*> order_;
  std::unordered_map<std::u16string, std::uint32_t> index_;
  std::uint32_t references_ = 0;
};

}  // namespace th::xls
