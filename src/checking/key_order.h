#pragma once
// The unit-article order in which checks, corrections and listings walk a
// data file, built once by sorting the keys of all records.
#include <cstdint>
#include <vector>

#include "checking/check_form.h"
#include "platform/dbf/table.h"

namespace th::checking {

/// Record numbers of data in the order of the unit-article key (with the line
/// number in place of the article for 01C), records of equal keys in stored
/// order; records marked for deletion included.
std::vector<std::uint32_t> unit_article_order(const dbf::Table& data, const DataFields& fields);

}  // namespace th::checking
