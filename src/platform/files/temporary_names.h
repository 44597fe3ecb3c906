#pragma once
// The names of the temporary files that whole-file replacements write beside
// their targets: target + ".tmp" + process id + "-" + counter, and the older
// target + ".~" + stamp + "-" + counter + ".tmp", which carries no process id.
// A file so named that a killed process left is recognised by its name.
#include <filesystem>
#include <optional>
#include <string_view>

namespace th::files {

/// What a file name says of a temporary file of ours.
struct TemporaryName {
  /// The process that made it; nothing for the older names without one.
  std::optional<unsigned long> pid;
};

/// The temporary file that name is, if it is one.
std::optional<TemporaryName> temporary_name(std::string_view name);

/// A new name for a temporary file beside target: target.tmp<this process>-<n>,
/// n counted for the whole process, so that the start-up tidy knows it.
std::filesystem::path temporary_beside(const std::filesystem::path& target);

/// Removes the temporary files beside target (target.tmp<pid>-<n>) whose
/// process no longer runs: what a killed replacement of target left, in a
/// folder that the start-up tidy does not visit (a backup folder, say).
void remove_dead_temporaries(const std::filesystem::path& target);

}  // namespace th::files
