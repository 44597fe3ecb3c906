#pragma once
// The exit list BGXoa.dbf of the program data directory: the numbers of the
// records that leaving the check-and-correct dialog hands on to be removed,
// with the data file they belong to. Record numbers mean nothing in another
// file, so a list is only ever applied to its own.
#include <cstdint>
#include <vector>

#include "session/context.h"

namespace th::checking {

/// Creates the list anew: the record numbers, each with the logical path of
/// the data file ctx.tepdulieu (field tepdulieu).
void write_exit_list(const session::Context& ctx, const std::vector<std::uint32_t>& records);

/// prgloaibobg: removes the records whose numbers the list gives from the
/// data file ctx.tepdulieu, then erases the list; nothing when there is no
/// list. A list made for another file (or without the file's name) is erased
/// and nothing is removed.
void prgloaibobg(session::Context& ctx);

/// Erases a list that is left over, before anything could apply it.
void erase_exit_list(const session::Context& ctx);

}  // namespace th::checking
