#pragma once
// What killed programs leave in a workspace, cleared at start-up: the
// journals of in-place writes that did not finish (their old bytes are put
// back) and the temporary files of whole-file replacements.
#include "platform/files/workspace.h"

namespace th::tables {

/// Undoes every unfinished in-place write of a table under the workspace
/// root and removes the temporary files whose process no longer runs. The
/// older temporary names carry no process id: they go only when holds_lock
/// says that this program holds the workspace lock, so that no other writer
/// can be making one. A file that cannot be cleared is left for a later start.
void tidy_workspace(const files::Workspace& fs, bool holds_lock);

}  // namespace th::tables
