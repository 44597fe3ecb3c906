#pragma once
// The files the program delivers into an office's tree (the folders, the
// delivered tables, layouts, help and pictures), laid out on a fresh tree or
// brought into an existing one without touching what the office keeps there.
#include <filesystem>
#include <optional>
#include <string>
#include <vector>

#include "demo/demo_tables.h"
#include "platform/result.h"
#include "session/context.h"

namespace th::demo {

/// Every folder of the tree.
Status make_tree(const session::Context& ctx);

/// Copies every file of the host folder from (if there is one) into the folder to.
Status copy_files(const session::Context& ctx, const std::filesystem::path& from,
                  const files::LogicalPath& to);

/// The layouts, help, pictures, forms and menus of sources, over those there.
Status copy_delivered_files(const session::Context& ctx, const std::filesystem::path& sources);

/// The two background pictures; with Keep, one that is there stays.
Status write_pictures(const session::Context& ctx, Existing existing);

/// Whether root holds anything, the lock of a program laying it out aside.
bool non_empty_directory(const std::filesystem::path& root);

/// Makes root, once sources hold the delivered files (their demo folder);
/// `none` is the message when they do not.
Status make_root(const std::filesystem::path& root, const std::filesystem::path& sources,
                 const std::string& none);

/// Every data file of the tree: the files of the forms' data folders, as host paths.
std::vector<std::filesystem::path> data_files(const session::Context& ctx);

/// What install_files did.
struct Installed {
  bool fresh = false;                   ///< the tree was laid out anew
  std::optional<std::string> password;  ///< a new system password, when there was none
};

/// Brings the delivered files of sources into the tree at root: a fresh tree
/// (one without SysData) gets all of them (with demo_data also the demo's data files); an existing
/// one gets the tables it lacks and the current layouts and help, and keeps
/// every data file and every table it has (rules, users, password).
Result<Installed> install_files(const std::filesystem::path& root,
                                const std::filesystem::path& sources, bool demo_data);

}  // namespace th::demo
