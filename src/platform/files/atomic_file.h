#pragma once
// Whole-file replacement that a crash cannot tear: the new content goes to a
// file beside the target, is flushed to the disk and renamed into place.
#include <filesystem>

#include "platform/result.h"

namespace th::files {

/// Copies from over to (replacing it) through a new file beside to.
Status copy_file_atomically(const std::filesystem::path& from, const std::filesystem::path& to);

}  // namespace th::files
