#pragma once
// Whole-file replacement that a crash cannot tear: the new content goes to a
// file beside the target, is flushed to the disk and renamed into place, and
// the rename is made durable too.
#include <filesystem>
#include <string_view>
#include <vector>

#include "platform/result.h"

namespace th::files {

/// Replaces path by the concatenation of parts through a new file beside it
/// (named path.tmp<process>-<n>), removed again on any failure. The error
/// names the file and the step that failed, with the host's reason.
Status replace_file_atomically(const std::filesystem::path& path,
                               const std::vector<std::string_view>& parts);

/// Copies from over to (replacing it) through a new file beside to.
Status copy_file_atomically(const std::filesystem::path& from, const std::filesystem::path& to);

}  // namespace th::files
