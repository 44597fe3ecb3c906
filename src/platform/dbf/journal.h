#pragma once
// Changes written into a table file in place, so that a kill at any moment
// leaves every old byte or every new one. Before the first byte changes, the
// old bytes under each change and the old size of the file go to a journal
// beside it (name + ".~journal"), flushed to the disk; then the file is
// changed and flushed; then the journal goes. A journal that is still there
// belongs to a write that did not finish: the next open of the file puts the
// old bytes back. The writer holds a lock of the system on its journal, so
// that a journal of a live writer is told from one its writer left behind.
#include <cstdint>
#include <filesystem>
#include <string>
#include <string_view>
#include <vector>

namespace th::dbf::journal {

/// The journal of the table file at table.
std::filesystem::path path_of(const std::filesystem::path& table);
/// True when name is the file name of a journal, and then the table's name in table_name.
bool is_journal_name(std::string_view name, std::string* table_name = nullptr);

/// New bytes for the file at offset; the file grows to hold them when they
/// lie beyond its end.
struct Patch {
  std::uint64_t offset;
  std::string_view bytes;
};

/// Writes patches into the file at path as described above. On failure the
/// old bytes are put back at once and Error names the file; old (when given)
/// then holds the bytes each patch covered in the file before, empty beyond
/// its end, so that the caller can undo its own copy too.
void write(const std::filesystem::path& path, const std::vector<Patch>& patches,
           std::vector<std::string>* old = nullptr);

/// What settle() found beside a table.
enum class Settled {
  Nothing,     ///< no journal: the file is whole
  RolledBack,  ///< a write left unfinished was undone
  Busy,        ///< a live writer is still at it after a moment's wait
};
/// Undoes an in-place write that its process left unfinished and removes
/// its journal; waits a moment for a live writer to finish its write. Throws
/// Error naming the table when the old bytes cannot be put back.
Settled settle(const std::filesystem::path& table);

}  // namespace th::dbf::journal
