#pragma once
// The demo workspace: a complete tree under a fresh root with every delivered
// table, the pictures, the help file, the report layouts and sample data
// files of June 2009, so that every menu command has something to work on.
#include <filesystem>
#include <string>

#include "platform/result.h"

namespace th::demo {

/// Lays out the demo workspace at root from the repository's workspace
/// directory sources (demo/*.csv, Reports, Help, Bmp), and the pictures of
/// the help (the screenshots the build makes) from the folder pictures into
/// Help\hinh when it is given and exists. Refuses a root that exists and is
/// not empty unless force. Gives the system password, which the workspace
/// holds only as a hash.
Result<std::string> init_demo(const std::filesystem::path& root,
                              const std::filesystem::path& sources, bool force,
                              const std::filesystem::path& pictures = {});

/// The repository's workspace directory: TONGHOP_WORKSPACE when set, else built_in.
std::filesystem::path workspace_sources(const std::filesystem::path& built_in);

}  // namespace th::demo
