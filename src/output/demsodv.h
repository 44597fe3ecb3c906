#pragma once
// The unit count: the short text that tells the report headers whose figures
// the totals cover.
#include <cstdint>

#include "platform/dbf/table.h"
#include "session/context.h"

namespace th::output {

/// The number of distinct unit codes (trimmed, blanks aside) of a data file.
std::uint32_t count_units(const dbf::Table& data);

/// Sets csodv from the level in cap and, below the province level, from the
/// units of the data file at teph. Callers make sure the file exists.
void demsodv(session::Context& ctx);

/// demsodv over the data file the caller has open already.
void demsodv(session::Context& ctx, const dbf::Table& data);

}  // namespace th::output
