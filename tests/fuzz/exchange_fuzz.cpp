// libFuzzer target: any bytes as another office's table, appended to the data
// file of the demo workspace through the menu command, the exchange check
// answered "Đồng ý". Whatever the bytes, the command ends at a message or its
// end, never a crash; and the data file afterwards opens and holds either its
// own records alone or those and every record of the source not marked for
// deletion.
#include <unistd.h>

#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>

#include "demo/demo_workspace.h"
#include "entry/append_file.h"
#include "entry/exchange_check.h"
#include "platform/dbf/table.h"
#include "platform/ui/scripted_ui.h"
#include "session/context.h"
#include "session/khoi_tao_bien.h"
#include "tables/open_table.h"

namespace {

namespace fsys = std::filesystem;
using namespace th;

struct World {
  fsys::path root, source, data_file;
  std::string pristine;  // the data file's bytes before every input
  std::uint32_t records = 0;
};

World* world = nullptr;

std::string bytes_of(const fsys::path& file) {
  std::ifstream in(file, std::ios::binary);
  return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

void write_bytes(const fsys::path& file, const char* data, std::size_t size) {
  std::ofstream out(file, std::ios::binary | std::ios::trunc);
  out.write(data, static_cast<std::streamsize>(size));
}

session::Context working_context() {
  session::Context ctx{files::Workspace(world->root)};
  ctx.sobieu = "01A";
  session::khoi_tao_bien(ctx, session::k::chuyen, ctx.sobieu);
  return ctx;
}

}  // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***) {
  world = new World;
  const auto base = fsys::temp_directory_path() / ("exchange_fuzz_" + std::to_string(::getpid()));
  fsys::remove_all(base);
  static const fsys::path scratch = base;
  std::atexit([] {
    std::error_code ec;
    fsys::remove_all(scratch, ec);
  });
  world->root = base / "huyen";
  auto made = demo::init_demo(world->root, fsys::path(TH_SOURCE_DIR) / "workspace", false);
  if (!made) std::abort();
  {
    // The demo's own period, June 2009, as the selection would store it.
    auto period =
        tables::open_table_or_throw(files::Workspace(world->root), session::Paths{}.tepdottknay);
    period.zap();
    const auto r = period.append_blank();
    period.set_text(r, period.field("Thang_Nay"), "6");
    period.set_text(r, period.field("Nam_Nay"), "2009");
  }
  fsys::create_directories(base / "from");
  // Another office's name, so that the exchange check reads its parts.
  world->source = base / "from" / "H01A0609.F06";
  const auto ctx = working_context();
  world->data_file = ctx.fs.host_or_throw(ctx.tepdulieu);
  world->pristine = bytes_of(world->data_file);
  world->records = dbf::Table::open(world->data_file, dbf::Mode::ReadOnly)->record_count();
  return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  write_bytes(world->data_file, world->pristine.data(), world->pristine.size());
  write_bytes(world->source, reinterpret_cast<const char*>(data), size);
  auto ctx = working_context();
  ui::ScriptedUi ui;
  ui.answer_open_file(world->source);
  ui.expect_dialog("xacnhan_bosung", [](ui::DialogModel& d) {
    dynamic_cast<entry::ExchangeConfirmModel&>(d).agree();
  });
  try {
    entry::bosung_tep_khac(ctx, ui);
  } catch (const std::exception&) {
    // A fault that ends the command: the dispatch shows it and the file must
    // still be whole, which is what is tested below.
  }
  const auto after = dbf::Table::open(world->data_file, dbf::Mode::ReadOnly);
  if (!after) std::abort();
  const std::uint32_t added = after->record_count() - world->records;
  if (added == 0) return 0;
  const auto source = dbf::Table::open(world->source, dbf::Mode::ReadOnly);
  if (!source) std::abort();
  std::uint32_t kept = 0;
  for (std::uint32_t r = 1; r <= source->record_count(); ++r) kept += source->deleted(r) ? 0 : 1;
  if (added != kept) std::abort();
  return 0;
}
