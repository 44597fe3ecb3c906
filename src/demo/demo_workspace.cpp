#include "demo/demo_workspace.h"

#include <cstdint>
#include <vector>

#include "demo/demo_01c.h"
#include "demo/demo_07_09.h"
#include "demo/demo_tables.h"
#include "platform/files/atomic_file.h"
#include "platform/files/host_text.h"
#include "platform/files/workspace_lock.h"
#include "session/context.h"
#include "tables/forms.h"
#include "tables/password_hash.h"

namespace th::demo {

namespace {

namespace fsys = std::filesystem;

// A 24-bit BMP picture filled with a vertical gradient from top to bottom colour.
std::string gradient_bmp(int width, int height, std::uint32_t top, std::uint32_t bottom) {
  const int row = (width * 3 + 3) / 4 * 4;
  const std::uint32_t pixels = static_cast<std::uint32_t>(row * height);
  std::string out;
  const auto u16 = [&](std::uint32_t v) { out += char(v & 0xFF), out += char((v >> 8) & 0xFF); };
  const auto u32 = [&](std::uint32_t v) { u16(v & 0xFFFF), u16(v >> 16); };
  out += "BM";
  u32(54 + pixels), u32(0), u32(54);
  u32(40), u32(static_cast<std::uint32_t>(width)), u32(static_cast<std::uint32_t>(height)), u16(1),
      u16(24);
  u32(0), u32(pixels), u32(2835), u32(2835), u32(0), u32(0);
  const auto channel = [](std::uint32_t c, int shift) {
    return static_cast<int>((c >> shift) & 0xFF);
  };
  for (int y = 0; y < height; ++y) {  // rows are stored bottom-up
    const double t = height > 1 ? 1.0 - double(y) / (height - 1) : 0;
    std::string line;
    const auto mix = [&](int shift) {
      return char(channel(top, shift) + int((channel(bottom, shift) - channel(top, shift)) * t));
    };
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

// Copies every file of the folder from into the folder to of the workspace.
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

bool non_empty_directory(const fsys::path& root) {
  std::error_code ec;
  if (!fsys::exists(root, ec)) return false;
  if (!fsys::is_directory(root, ec)) return true;
  // The lock file of the program laying the workspace out is no content.
  for (fsys::directory_iterator it(root, ec), end; !ec && it != end; it.increment(ec))
    if (it->path().filename() != files::WorkspaceLock::lock_file(root).filename()) return true;
  return false;
}

}  // namespace

fsys::path workspace_sources(const fsys::path& built_in) {
  if (const auto env = files::environment("TONGHOP_WORKSPACE")) return files::host_path(*env);
  return built_in;
}

Result<std::string> init_demo(const fsys::path& root, const fsys::path& sources, bool force,
                              const fsys::path& pictures) {
  using R = Result<std::string>;
  if (non_empty_directory(root) && !force)
    return R::failure("The workspace " + root.string() +
                      " exists already; give --force to lay it out anew.");
  std::error_code ec;
  if (!fsys::is_directory(sources / "demo", ec))
    return R::failure("No demo sources in " + sources.string());
  fsys::create_directories(root, ec);
  if (ec) return R::failure("cannot create " + root.string() + ": " + ec.message());

  session::Context ctx{files::Workspace(root)};
  const session::Paths& p = ctx.paths;
  std::vector<files::LogicalPath> dirs{
      p.pchuongtrinh, p.psysdata, p.pdata_program, p.pxls, p.pclasses, p.pforms, p.pprgs,
      p.pmenus,       p.preports, p.phelp,         p.pbmp, p.psystem,  p.pchung, p.pdata04a};
  for (const auto& form : tables::forms())
    dirs.insert(dirs.end(), {p.data_dir(form), p.xls_dir(form)});
  for (const auto& dir : dirs)
    if (auto made = ctx.fs.make_dirs(dir); !made) return R::failure(made.error);

  const std::string password = tables::random_password();
  auto hash = tables::hash_password(password);
  if (!hash) return R::failure(hash.error());
  if (auto written = demo::write_delivered_tables(ctx, sources, *hash); !written)
    return R::failure(written.error);
  // A working copy from an earlier layout would hide the new period table.
  ctx.fs.erase(p.tepkythongke);
  if (auto written = demo::write_sample_data_files(ctx); !written) return R::failure(written.error);
  if (auto written = demo::write_sample_01c(ctx); !written) return R::failure(written.error);
  if (auto written = demo::write_sample_07_09(ctx); !written) return R::failure(written.error);
  if (auto written = demo::write_sample_4a_file(ctx); !written) return R::failure(written.error);

  for (const char* dir : {"Reports", "Help", "Bmp", "Forms", "Menus"})
    if (auto copied = copy_files(ctx, sources / dir, p.pchuongtrinh / dir); !copied)
      return R::failure(copied.error);
  if (!pictures.empty())
    if (auto copied = copy_files(ctx, pictures, p.phelp / "hinh"); !copied)
      return R::failure(copied.error);
  if (auto w =
          write_bytes(ctx, p.pbmp / "nen_xanh.bmp", gradient_bmp(320, 200, 0x0B4F7A, 0x2E9CC8));
      !w)
    return R::failure(w.error);
  if (auto w =
          write_bytes(ctx, p.pbmp / "nen_trang.bmp", gradient_bmp(320, 200, 0xFFFFFF, 0xE4E8EC));
      !w)
    return R::failure(w.error);
  return password;
}

}  // namespace th::demo
