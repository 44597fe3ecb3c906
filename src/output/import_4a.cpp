#include "output/import_4a.h"

#include "output/nhapfile4a_model.h"
#include "platform/dbf/table.h"
#include "platform/files/fault_log.h"
#include "session/change_history.h"
#include "session/fault_message.h"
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

// Why source cannot fill the 4A file, naming it, the record and the field;
// empty when it can. Every figure is read as a number of the template's
// field before the 4A file is touched: another program's bytes never reach it.
std::string refusal(const session::Context& ctx, const dbf::Table& source,
                    const std::string& shown) {
  const auto model = tables::open_table(ctx.fs, ctx.paths.tepdulieumau4a, dbf::Mode::ReadOnly);
  if (!model) return model.error();
  const auto review = model->review_append(source);
  const std::string file = "Tệp " + shown;
  if (review.not_records)
    return file + " bị hỏng: bản ghi số " + std::to_string(review.first_not_record) +
           " không phải là một bản ghi (dấu xóa không hợp lệ)!";
  if (!review.no_number_field.empty())
    return file + ": trường " + review.no_number_field + " không chứa số!";
  if (review.bad_figures)
    return file + ": bản ghi số " + std::to_string(review.first_bad_figure) + ", trường " +
           review.bad_field + " không phải là số (" + std::to_string(review.bad_figures) +
           " bản ghi như vậy)!";
  return {};
}

// The 4A file anew from the template and the records of source: built beside
// it and copied over it whole, so that a crash leaves the old file or the new.
// A failure is told by its kind (a full disk, a read-only folder), naming the
// 4A file; the engine's words go to the fault log.
std::string replace_4a(const session::Context& ctx, const dbf::Table& source) {
  const auto& target = ctx.teph_xxst;
  const auto scratch = target.parent() / "Tam4A.dbf";
  if (!ctx.fs.exists(ctx.paths.tepdulieumau4a))
    return "Không có tệp " + ctx.paths.tepdulieumau4a.str() + "!";
  Status done = ctx.fs.make_dirs(target.parent());
  if (done) done = tables::create_from_template(ctx.fs, ctx.paths.tepdulieumau4a, scratch);
  if (done) {
    auto out = tables::open_table(ctx.fs, scratch);
    if (!out) return out.error();
    try {
      out->append_from(source);
      out->close();
      session::ChangeHistory::Event event(
          session::ChangeHistory::kImport4AEvent,
          session::source_details(source.path(), source.record_count()));
      done = session::ChangeHistory::replace_file(
          target, out->path(), [&] { return ctx.fs.copy_file(scratch, target); });
    } catch (const dbf::Error& e) {
      done = Status::failure(e.what(), e.kind());
    }
  }
  if (ctx.fs.exists(scratch)) ctx.fs.erase(scratch);
  if (done) return {};
  return session::fault_message(ctx, ErrorData{done.kind, done.error, std::nullopt}, target);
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
    // The chosen table is read whole and looked at before the 4A file is touched.
    auto source = dbf::Table::open(*chosen, dbf::Mode::ReadOnly);
    if (!source) {
      files::FaultLog::write(source.error());
      ui.stop_box(source.kind() == ErrorKind::Missing
                      ? "Không có tệp " + chosen->string() + "!"
                      : "Tệp " + chosen->string() + " bị hỏng hoặc không đọc được!");
      return;
    }
    std::string refused = refusal(ctx, *source, chosen->string());
    if (refused.empty()) refused = replace_4a(ctx, *source);
    if (!refused.empty()) {
      ui.stop_box(refused);
      return;
    }
  }
  ui.notice_box("Kết thúc cập nhật!");
}

}  // namespace th::output
