#include "demo/demo_workspace.h"

#include <vector>

#include "demo/delivered_files.h"
#include "demo/demo_01c.h"
#include "demo/demo_07_09.h"
#include "demo/demo_tables.h"
#include "platform/files/atomic_file.h"
#include "platform/files/host_text.h"
#include "platform/text/local_time.h"
#include "session/context.h"
#include "tables/password_hash.h"

namespace th::demo {

namespace {

namespace fsys = std::filesystem;

// The folder under root that keeps the data files a new layout would bury,
// named after the moment: saved-data-YYYYMMDD-HHMMSS.
fsys::path saving_folder(const fsys::path& root) {
  return root / text::local_time_now("saved-data-%Y%m%d-%H%M%S");
}

// Copies every data file of the tree into a new folder under root, keeping
// the files' places below root.
Result<fsys::path> save_data_files(const fsys::path& root, const std::vector<fsys::path>& files) {
  const fsys::path folder = saving_folder(root);
  for (const auto& file : files) {
    const fsys::path target = folder / file.lexically_relative(root);
    std::error_code ec;
    fsys::create_directories(target.parent_path(), ec);
    if (ec)
      return Result<fsys::path>::failure("cannot create " + files::path_text(target.parent_path()) +
                                         ": " + ec.message());
    if (Status s = files::copy_file_atomically(file, target); !s)
      return Result<fsys::path>::failure("cannot keep a copy of " + files::path_text(file) + ": " +
                                         s.error);
  }
  return folder;
}

}  // namespace

fsys::path workspace_sources(const std::optional<fsys::path>& built_in) {
  if (const auto env = files::environment("TONGHOP_WORKSPACE")) return files::host_path(*env);
  // Installed, the files are beside the program (Windows) or in its share folder.
  const fsys::path program = files::program_directory();
  std::vector<fsys::path> places{program / "workspace",
                                 program / ".." / "share" / "tonghop" / "workspace"};
  if (built_in) places.push_back(*built_in);
  std::error_code ec;
  for (const auto& place : places)
    if (fsys::is_directory(place / "demo", ec)) return place.lexically_normal();
  return places.front();
}

Result<DemoLayout> init_demo(const fsys::path& root, const fsys::path& sources, bool force,
                             const fsys::path& pictures) {
  using R = Result<DemoLayout>;
  if (non_empty_directory(root) && !force)
    return R::failure("The workspace " + files::path_text(root) +
                      " exists already; give --force to lay it out anew.");
  if (Status made = make_root(root, sources, "No demo sources in"); !made)
    return R::failure(made.error);

  session::Context ctx{files::Workspace(root)};
  DemoLayout layout;
  // The demo's data files take the names an office's may have: an office's
  // keyed figures are never lost to a new layout.
  if (const auto kept = data_files(ctx); !kept.empty()) {
    auto saved = save_data_files(root, kept);
    if (!saved)
      return R::failure("The workspace " + files::path_text(root) +
                        " holds data files, and no copy of them could be kept (" + saved.error() +
                        "); nothing was laid out.");
    layout.saved_data = *saved;
  }
  if (auto made = make_tree(ctx); !made) return R::failure(made.error);

  layout.password = tables::random_password();
  auto hash = tables::hash_password(layout.password);
  if (!hash) return R::failure(hash.error());
  if (auto written = demo::write_delivered_tables(ctx, sources, *hash, Existing::Replace); !written)
    return R::failure(written.error);
  // A working copy from an earlier layout would hide the new period table.
  ctx.fs.erase(ctx.paths.tepkythongke);
  if (auto written = demo::write_sample_data_files(ctx); !written) return R::failure(written.error);
  if (auto written = demo::write_sample_01c(ctx); !written) return R::failure(written.error);
  if (auto written = demo::write_sample_07_09(ctx); !written) return R::failure(written.error);
  if (auto written = demo::write_sample_4a_file(ctx); !written) return R::failure(written.error);
  if (auto copied = copy_delivered_files(ctx, sources); !copied) return R::failure(copied.error);
  if (!pictures.empty())
    if (auto copied = copy_files(ctx, pictures, ctx.paths.phelp / "hinh"); !copied)
      return R::failure(copied.error);
  if (auto w = write_pictures(ctx, Existing::Replace); !w) return R::failure(w.error);
  return layout;
}

}  // namespace th::demo
