/*
 * Lays out an office's tree and brings the delivered files into it. install_files drives the rest
 * in a fixed order: root, folders, tables, optional sample data, copied files, pictures. Later
 * steps write into folders and read tables that earlier ones made, so the order matters. Places
 * inside the tree are logical paths, resolved to host paths through ctx.fs, while sources are
 * plain host folders. The first failed step ends the run, and what was already written stays.
 */
#include "demo/delivered_files.h"

#include <cstdint>

#include "demo/demo_01c.h"
#include "platform/files/atomic_file.h"
#include "platform/files/host_text.h"
#include "platform/files/workspace_lock.h"
#include "tables/forms.h"
#include "tables/password_hash.h"

namespace th::demo {

namespace {

namespace fsys = std::filesystem;

// A 24-bit BMP picture filled with a vertical gradient from top to bottom colour.
std::string gradient_bmp(int width, int height, std::uint32_t top, std::uint32_t bottom) {
  // BMP rows are padded to a multiple of four bytes: a width of 3 has 9 bytes of pixels in a row
  // of 12, while 320 gives 960 with no padding.
  const int row = (width * 3 + 3) / 4 * 4;
  const std::uint32_t pixels = static_cast<std::uint32_t>(row * height);
  std::string out;
  // BMP numbers are little-endian, so the low byte goes out first, and u32 sends its low half
  // first.
  const auto u16 = [&](std::uint32_t v) { out += char(v & 0xFF), out += char((v >> 8) & 0xFF); };
  const auto u32 = [&](std::uint32_t v) { u16(v & 0xFFFF), u16(v >> 16); };
  out += "BM";
  // The pixels start at 54: 14 bytes of file header and 40 of picture header.
  u32(54 + pixels), u32(0), u32(54);
  u32(40), u32(static_cast<std::uint32_t>(width)), u32(static_cast<std::uint32_t>(height)), u16(1),
      u16(24);
  u32(0), u32(pixels), u32(2835), u32(2835), u32(0), u32(0);
  const auto channel = [](std::uint32_t c, int shift) {
    return static_cast<int>((c >> shift) & 0xFF);
  };
  for (int y = 0; y < height; ++y) {  // rows are stored bottom-up
    // y = 0 is the bottom row, so t falls from 1 there (bottom colour) to 0 in the last row (top
    // colour). A height of 1 would divide by zero and takes the top colour instead.
    const double t = height > 1 ? 1.0 - double(y) / (height - 1) : 0;
    std::string line;
    // The difference is signed, so a channel may fall as well as rise: from 255 to 236 at t = 0.5
    // it adds int(-9.5) = -9 and gives 246.
    const auto mix = [&](int shift) {
      return char(channel(top, shift) + int((channel(bottom, shift) - channel(top, shift)) * t));
    };
    // The colours are 0xRRGGBB but BMP stores blue, green, red, hence shifts 0, 8, 16.
    for (int x = 0; x < width; ++x) line += mix(0), line += mix(8), line += mix(16);
    line.resize(static_cast<std::size_t>(row), '\0');
    out += line;
  }
  return out;
}

Status write_bytes(const session::Context& ctx, const files::LogicalPath& path,
                   const std::string& bytes) {
  auto host = ctx.fs.host(path);
  if (!host) return Status::failure(host.error());
  return files::write_file_atomically(*host, bytes);
}

}  // namespace

// Takes only the regular files directly in from; subfolders are not descended into. A source
// folder that is not there counts as nothing to copy, and the target folder is then not made
// either.
Status copy_files(const session::Context& ctx, const fsys::path& from,
                  const files::LogicalPath& to) {
  std::error_code ec;
  if (!fsys::is_directory(from, ec)) return Status::success();
  if (auto made = ctx.fs.make_dirs(to); !made) return made;
  for (const auto& entry : fsys::directory_iterator(from, ec)) {
    if (!entry.is_regular_file()) continue;
    auto target = ctx.fs.host(to / files::path_text(entry.path().filename()));
    if (!target) return Status::failure(target.error());
    // Not fs::copy_file: MinGW's takes any two files of a drive for the same
    // one and refuses to copy over an existing file.
    if (Status s = files::copy_file_atomically(entry.path(), *target); !s)
      return Status::failure("cannot copy " + files::path_text(entry.path()) + ": " + s.error);
  }
  return Status::success();
}

namespace {

// The data folders of the forms and of the court's 4A files.
std::vector<files::LogicalPath> data_folders(const session::Paths& p) {
  std::vector<files::LogicalPath> out{p.pdata04a};
  for (const auto& form : tables::forms()) out.push_back(p.data_dir(form));
  return out;
}

}  // namespace

Status make_tree(const session::Context& ctx) {
  const session::Paths& p = ctx.paths;
  std::vector<files::LogicalPath> dirs{
      p.pchuongtrinh, p.psysdata, p.pdata_program, p.pxls, p.pclasses, p.pforms, p.pprgs,
      p.pmenus,       p.preports, p.phelp,         p.pbmp, p.psystem,  p.pchung, p.pdata04a};
  for (const auto& form : tables::forms())
    dirs.insert(dirs.end(), {p.data_dir(form), p.xls_dir(form)});
  for (const auto& dir : dirs)
    if (auto made = ctx.fs.make_dirs(dir); !made) return made;
  return Status::success();
}

Status copy_delivered_files(const session::Context& ctx, const fsys::path& sources) {
  // The same name serves on both sides, so a folder added here must be called alike in the sources
  // and under pchuongtrinh.
  for (const char* dir : {"Reports", "Help", "Bmp", "Forms", "Menus"})
    if (auto copied = copy_files(ctx, sources / dir, ctx.paths.pchuongtrinh / dir); !copied)
      return copied;
  return Status::success();
}

Status write_pictures(const session::Context& ctx, Existing existing) {
  const struct {
    files::LogicalPath path;
    std::uint32_t top, bottom;
  } pictures[] = {{ctx.paths.pbmp / "nen_xanh.bmp", 0x0B4F7A, 0x2E9CC8},
                  {ctx.paths.pbmp / "nen_trang.bmp", 0xFFFFFF, 0xE4E8EC}};
  for (const auto& picture : pictures) {
    if (existing == Existing::Keep && ctx.fs.exists(picture.path)) continue;
    if (auto w =
            write_bytes(ctx, picture.path, gradient_bmp(320, 200, picture.top, picture.bottom));
        !w)
      return w;
  }
  return Status::success();
}

// A missing root is empty, but a root that is a plain file counts as occupied, since no tree can
// be laid out there.
bool non_empty_directory(const fsys::path& root) {
  std::error_code ec;
  if (!fsys::exists(root, ec)) return false;
  if (!fsys::is_directory(root, ec)) return true;
  // The lock file of the program laying the workspace out is no content.
  for (fsys::directory_iterator it(root, ec), end; !ec && it != end; it.increment(ec))
    if (it->path().filename() != files::WorkspaceLock::lock_file(root).filename()) return true;
  return false;
}

// The sources are checked before root is created, so a wrong sources path leaves no empty root
// behind. A root that exists already is no error.
Status make_root(const fsys::path& root, const fsys::path& sources, const std::string& none) {
  std::error_code ec;
  if (!fsys::is_directory(sources / "demo", ec))
    return Status::failure(none + " " + files::path_text(sources));
  fsys::create_directories(root, ec);
  if (ec) return Status::failure("cannot create " + files::path_text(root) + ": " + ec.message());
  return Status::success();
}

std::vector<fsys::path> data_files(const session::Context& ctx) {
  std::vector<fsys::path> out;
  for (const auto& folder : data_folders(ctx.paths)) {
    auto host = ctx.fs.host(folder);
    std::error_code ec;
    // A tree may lack some of the folders; those add nothing to the list.
    if (!host || !fsys::is_directory(*host, ec)) continue;
    for (const auto& entry : fsys::directory_iterator(*host, ec))
      if (entry.is_regular_file()) out.push_back(entry.path());
  }
  return out;
}

Result<Installed> install_files(const fsys::path& root, const fsys::path& sources, bool demo_data) {
  using R = Result<Installed>;
  if (Status made = make_root(root, sources, "No delivered files in"); !made)
    return R::failure(made.error);

  session::Context ctx{files::Workspace(root)};
  // Must be asked before make_tree, which creates psysdata itself and would make any tree look
  // old.
  Installed installed;
  // A tree is an office's once it holds the system tables; the program's own
  // log and history may come first.
  installed.fresh = !ctx.fs.exists(ctx.paths.psysdata);
  if (auto made = make_tree(ctx); !made) return R::failure(made.error);
  std::string hash;
  // A password is drawn only when its table is missing. The table gets the hash, and the plain
  // text leaves only through Installed. When the table exists, hash goes unused, because Keep
  // skips that table.
  if (!ctx.fs.exists(ctx.paths.teppassword)) {
    installed.password = tables::random_password();
    auto hashed = tables::hash_password(*installed.password);
    if (!hashed) return R::failure(hashed.error());
    hash = *hashed;
  }
  if (auto written = write_delivered_tables(ctx, sources, hash, Existing::Keep); !written)
    return R::failure(written.error);
  // Runs after the tables, since the samples are created from the templates and two of them read
  // the article list. An existing tree gets none, whatever demo_data says.
  if (installed.fresh && demo_data) {
    if (auto written = write_sample_data_files(ctx); !written) return R::failure(written.error);
    if (auto written = write_sample_01c(ctx); !written) return R::failure(written.error);
    if (auto written = write_sample_4a_file(ctx); !written) return R::failure(written.error);
  }
  if (auto copied = copy_delivered_files(ctx, sources); !copied) return R::failure(copied.error);
  if (auto w = write_pictures(ctx, Existing::Keep); !w) return R::failure(w.error);
  return installed;
}

}  // namespace th::demo
