#pragma once
// Figure sums of a data file grouped by a code derived from one key field:
// the common core of the totals by article, chapter and group.
#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "output/figure_sums.h"
#include "platform/dbf/table.h"

namespace th::output {

/// The sums of the records that share one code.
struct CodeTotal {
  std::string code;                ///< the group's code (TCVN3 bytes)
  std::uint32_t first_record = 0;  ///< the first record of the file that joined it
  std::vector<std::int64_t> sums;  ///< one per figure column
};

/// Gives the code under which records with this stored key are totalled, or
/// nothing to leave them out. Asked once per distinct stored key.
using CodeOf = std::function<std::optional<std::string>(std::string_view stored_key)>;

/// What else is done with a block of records first .. last just added up,
/// while they are at hand: counting units, telling how far the walk is.
using AfterBlock = std::function<void(std::uint32_t first, std::uint32_t last)>;

/// Totals every record of data (deletion marks and error codes are not
/// consulted) by code_of(stored bytes of key_field); ascending code order.
/// after_block (when given) follows every block of records, in order.
std::vector<CodeTotal> grouped_totals(const dbf::Table& data, int key_field,
                                      const FigureColumns& figures, const CodeOf& code_of,
                                      const AfterBlock& after_block = {});

}  // namespace th::output
