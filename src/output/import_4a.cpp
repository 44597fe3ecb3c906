#include "output/import_4a.h"

#include "output/nhapfile4a_model.h"
#include "platform/dbf/table.h"
#include "platform/files/fault_log.h"
#include "session/change_history.h"
#include "session/khoi_tao_bien.h"
#include "tables/data_file.h"
#include "tables/open_table.h"

namespace th::output {

namespace {

constexpr const char* kPlace = "Huyện";

File4A state_of(const session::Context& ctx, const files::LogicalPath& file) {
  if (!ctx.fs.exists(file)) return File4A::Missing;
  const auto table = tables::open_table(ctx.fs, file, dbf::Mode::ReadOnly);
  // A file that cannot be read is there to be replaced like any other.
  return table && table->record_count() == 0 ? File4A::Empty : File4A::WithRecords;
}

// The 4A file anew from the template and the records of source: built beside
// it and copied over it whole, so that a crash leaves the old file or the new.
Status replace_4a(const session::Context& ctx, const dbf::Table& source) {
  const auto& target = ctx.teph_xxst;
  const auto scratch = target.parent() / "Tam4A.dbf";
  if (!ctx.fs.exists(ctx.paths.tepdulieumau4a))
    return Status::failure("Không có tệp " + ctx.paths.tepdulieumau4a.str() + "!");
  if (auto made = ctx.fs.make_dirs(target.parent()); !made) return made;
  if (auto made = tables::create_from_template(ctx.fs, ctx.paths.tepdulieumau4a, scratch); !made)
    return made;
  Status done = Status::success();
  {
    auto out = tables::open_table(ctx.fs, scratch);
    if (!out) return Status::failure(out.error());
    try {
      out->append_from(source);
      out->close();
      session::ChangeHistory::Event event(
          session::ChangeHistory::kImport4AEvent,
          session::source_details(source.path(), source.record_count()));
      done = session::ChangeHistory::replace_file(
          target, out->path(), [&] { return ctx.fs.copy_file(scratch, target); });
    } catch (const dbf::Error& e) {
      done = Status::failure(e.what());
    }
  }
  ctx.fs.erase(scratch);
  return done;
}

}  // namespace

std::string nhapfile4a_label(File4A state, std::string_view place, std::string_view path) {
  const std::string p(place), f(path);
  switch (state) {
    case File4A::Missing:
      return "(Vì trong máy không có tệp biểu 4A " + p + ": " + f + ")";
    case File4A::Empty:
      return "(Vì tệp biểu 4A " + p + ": " + f + " trong máy là rỗng (không có số liệu))";
    case File4A::WithRecords:
      break;
  }
  return "(Nếu muốn nhập tệp khác vào để thay tệp biểu 4A " + p + " đang có trong máy)";
}

void nhaptepbieu4a(session::Context& ctx, ui::Ui& ui, std::string_view level) {
  session::khoi_tao_bien(ctx, level, ctx.sobieu);
  // This system gives no province 4A file: every level reads the district one.
  ctx.tepdulieu = ctx.teph_xxst;
  const auto& file = ctx.teph_xxst;
  Nhapfile4aModel dialog(nhapfile4a_label(state_of(ctx, file), kPlace, file.str()));
  ui.run_dialog(dialog);
  if (!dialog.import_chosen()) return;

  const std::string& path = file.str();
  ui.notice_box("Lưu ý tên tệp cần nhập vào là: " +
                path.substr(path.size() > 12 ? path.size() - 12 : 0) + " !");
  if (const auto chosen = ui.open_file("Chọn tệp biểu 4A cần nhập")) {
    // The chosen table is read whole before the 4A file is touched.
    auto source = dbf::Table::open(*chosen, dbf::Mode::ReadOnly);
    if (!source) {
      files::FaultLog::write(source.error());
      ui.stop_box("Tệp " + chosen->string() + " bị hỏng hoặc không đọc được!");
      return;
    }
    if (const Status replaced = replace_4a(ctx, *source); !replaced) {
      ui.stop_box(replaced.error);
      return;
    }
  }
  ui.notice_box("Kết thúc cập nhật!");
}

}  // namespace th::output
