#pragma once
// The demo workspace: a complete tree under a fresh root with every delivered
// table, the pictures, the help file, the report layouts and sample data
// files of June 2009, so that every menu command has something to work on.
#include <filesystem>
#include <optional>
#include <string>

#include "platform/result.h"

namespace th::demo {

/// A laid out demo workspace.
struct DemoLayout {
  std::string password;              ///< the system password, held only as a hash
  std::filesystem::path saved_data;  ///< where the tree's earlier data files were kept, if any
};

/// Lays out the demo workspace at root from the delivered files in sources
/// (demo/*.csv, Reports, Help, Bmp), and the pictures of the help (the
/// screenshots the build makes) from the folder pictures into Help\hinh when
/// it is given and exists. Refuses a root that exists and is not empty unless
/// force; forced over a tree with data files, it first copies them into a
/// folder of their own under root, and refuses when it cannot.
Result<DemoLayout> init_demo(const std::filesystem::path& root,
                             const std::filesystem::path& sources, bool force,
                             const std::filesystem::path& pictures = {});

/// Where the delivered files are: TONGHOP_WORKSPACE when set, else beside the
/// installed program, else built_in (a build run from its own tree).
std::filesystem::path workspace_sources(const std::optional<std::filesystem::path>& built_in);

}  // namespace th::demo
