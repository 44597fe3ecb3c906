#pragma once
// The history of changes as a DBF table: what backup writes beside a copied
// data file (<data file name>.LS), readable by any DBF reader and brought
// back by the append of that copy, and the table the viewer prints and exports.
#include <filesystem>
#include <vector>

#include "platform/history/history_store.h"
#include "platform/result.h"
#include "session/context.h"

namespace th::session {

/// Writes entries, in their order, as a new dBASE III table at file; texts in TCVN3.
Status write_history_table(const std::filesystem::path& file,
                           const std::vector<history::Entry>& entries);

/// The entries of such a table, marked imported; the error names the file.
Result<std::vector<history::Entry>> read_history_table(const std::filesystem::path& file);

/// The name of the history table beside a copied data file: its name + ".LS".
std::filesystem::path history_table_beside(const std::filesystem::path& data_file);

/// Writes the history of the table at path beside copy, its copy; the error
/// is the message.
Status write_table_history(const Context& ctx, const LogicalPath& path,
                           const std::filesystem::path& copy);

/// The entries of the history table beside a data file picked to append,
/// marked imported: none when there is none; the error is the message.
Result<std::vector<history::Entry>> history_beside(const std::filesystem::path& picked);

}  // namespace th::session
