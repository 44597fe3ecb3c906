#pragma once
// Where the tables opened to write get their watch (dbf/write_watch.h): the
// history of changes gives one to each table whose changes it records. Like
// the fault log it is one for the whole process, set while a command writes,
// since tables are opened in many places that share no object but the workspace.
#include <functional>
#include <memory>

#include "platform/dbf/table.h"
#include "platform/files/workspace.h"

namespace th::tables {

/// The watch for the table at a logical path opened to write, or null.
using WatchSource =
    std::function<std::shared_ptr<dbf::WriteWatch>(const files::LogicalPath&, const dbf::Table&)>;

/// Makes source give the watch of every table open_table opens to write
/// from now on; an empty source gives none.
void set_watch_source(WatchSource source);

/// The watch source's watch for a table at path (null when there is no source).
std::shared_ptr<dbf::WriteWatch> watch_for(const files::LogicalPath& path, const dbf::Table& table);

}  // namespace th::tables
