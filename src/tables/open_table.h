#pragma once
// Tables are named by their logical path (C:\huyen\...) everywhere in the
// domain; this is where such a path meets the table engine.
#include <filesystem>
#include <vector>

#include "platform/dbf/table.h"
#include "platform/files/workspace.h"
#include "platform/result.h"

namespace th::tables {

/// Opens the table at a logical path. The error is the message for the user,
/// naming the logical path: "Không có tệp " + path + "!" for a missing file,
/// else that the table is damaged or cannot be read; the engine's detail goes
/// to the fault log.
Result<dbf::Table> open_table(const files::Workspace& fs, const files::LogicalPath& path,
                              dbf::Mode mode = dbf::Mode::WriteThrough);

/// open_table that throws dbf::Error with the message on failure, for commands
/// whose table must be there (the fault then ends the command with a message).
dbf::Table open_table_or_throw(const files::Workspace& fs, const files::LogicalPath& path,
                               dbf::Mode mode = dbf::Mode::WriteThrough);

/// A new table at the host path file with fields, buffered: built in memory
/// and written once by save_all, so that the file is whole or not there. A
/// failure to create it throws dbf::Error.
dbf::Table create_whole_table(const std::filesystem::path& file,
                              const std::vector<dbf::FieldSpec>& fields);

}  // namespace th::tables
