#pragma once
// The workspace as a verb enters it, before it runs.
#include <filesystem>
#include <optional>
#include <string_view>

#include "platform/files/workspace_lock.h"
#include "platform/result.h"

namespace th::cli {

/// Readies the workspace at root for verb: a root that does not exist ends
/// the verb with one message naming it (init-demo makes it, being the verb
/// that lays a workspace out); every verb but those that only read takes the
/// workspace lock, or ends at its message; what killed programs left is
/// cleared. dbf reads a table at a host path and enters no workspace.
Result<std::optional<files::WorkspaceLock>> enter_workspace(std::string_view verb,
                                                            const std::filesystem::path& root);

}  // namespace th::cli
