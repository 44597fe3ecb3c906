#include "entry/backup_model.h"

#include "platform/files/atomic_file.h"
#include "platform/files/fault_log.h"
#include "platform/files/temporary_names.h"
#include "platform/text/xbase_text.h"
#include "session/history_table.h"
#include "session/khoi_tao_bien.h"
#include "tables/forms.h"

namespace th::entry {

namespace {

// What the user reads of a failed copy; the host's words go to the fault log.
std::string why_not_copied(ErrorKind kind) {
  switch (kind) {
    case ErrorKind::DiskFull:
      return "không còn chỗ ghi (đĩa đã đầy hoặc tệp đã tới giới hạn kích thước)";
    case ErrorKind::ReadOnly:
      return "thư mục chỉ cho đọc, không cho ghi";
    default:
      return "không ghi được";
  }
}

void run_dialog(session::Context& ctx, ui::Ui& ui) {
  BackupModel dialog(ctx, ui);
  ui.run_dialog(dialog);
}

}  // namespace

bool prgluu_tep(const session::Context& ctx, ui::Ui& ui, const std::filesystem::path& folder) {
  if (!ctx.fs.exists(ctx.tepdulieu)) {
    ui.stop_box("Không có tệp để copy!");
    return false;
  }
  const std::string name = ctx.tepdulieu.filename();
  const std::string shown = folder.string();
  std::error_code ec;
  // Nothing is created on the way: a folder that is not there is the user's to make.
  if (!std::filesystem::is_directory(folder, ec)) {
    ui.stop_box("Không copy được tệp " + name + " vào thư mục " + shown +
                ": thư mục không tồn tại!");
    return false;
  }
  // A copy into this folder that was killed left its temporary file (of the
  // copy or of its history), which no start-up tidy ever visits here: it
  // goes before the new copy is made.
  files::remove_dead_temporaries(folder / name);
  files::remove_dead_temporaries(session::history_table_beside(folder / name));
  const Status copied =
      files::copy_file_atomically(ctx.fs.host_or_throw(ctx.tepdulieu), folder / name);
  if (!copied) {
    files::FaultLog::write(copied.error);
    ui.stop_box("Không copy được tệp " + name + " vào thư mục " + shown + ": " +
                why_not_copied(copied.kind) + "!");
    return false;
  }
  // The copy's history goes beside it, for the append of the copy to bring along.
  if (const Status kept = session::write_table_history(ctx, ctx.tepdulieu, folder / name); !kept)
    ui.stop_box(kept.error);
  ui.notice_box("Đã copy tệp: " + name + " ; ");
  return true;
}

void BackupModel::change_folder() {
  const auto chosen = ui_.choose_folder("Chọn thư mục nhận", std::filesystem::path(folder_));
  // After a cancel the text is empty, so press_run() refuses until a folder is chosen or typed.
  folder_ = chosen ? chosen->string() : std::string();
}

bool BackupModel::press_run() {
  const std::string folder(text::trim(folder_));
  if (folder.empty()) {
    ui_.stop_box("Không có thư mục nhận!");
    return false;
  }
  const bool copied = prgluu_tep(ctx_, ui_, folder);
  // Shown after a failed copy as well, following its stop box; the return value tells the two
  // apart.
  ui_.notice_box("Kết thúc copy!");
  return copied;
}

void set_up_backup(session::Context& ctx) {
  const tables::Form* form = tables::find_form(ctx.sobieu);
  session::khoi_tao_bien(
      ctx, form && form->backed_up_at_province ? session::k::ctinh : session::k::chuyen,
      ctx.sobieu);
}

void saoluu_dulieu(session::Context& ctx, ui::Ui& ui) {
  set_up_backup(ctx);
  run_dialog(ctx, ui);
}

}  // namespace th::entry
