#pragma once
// "Sao lưu dữ liệu": the dialog "frmcopyfile" copies the data file of the
// period into a folder the user names, by default the floppy drive, under
// the data file's own name.
#include <filesystem>
#include <string>

#include "platform/ui/ui.h"
#include "session/context.h"

namespace th::entry {

/// Copies the data file into folder (a host path), replacing a file of that
/// name through a new file renamed into place. Reports the copy, a missing
/// data file or a failed copy naming the folder and the reason; true after a copy.
bool prgluu_tep(const session::Context& ctx, ui::Ui& ui, const std::filesystem::path& folder);

class BackupModel : public ui::DialogModel {
 public:
  /// The folder box starts at "A:\" each time the dialog opens.
  BackupModel(const session::Context& ctx, ui::Ui& ui) : ctx_(ctx), ui_(ui) {}
  std::string dialog_name() const override { return "frmcopyfile"; }

  /// The text of the folder box.
  const std::string& folder() const { return folder_; }
  /// The user typed into the folder box.
  void set_folder(std::string text) { folder_ = std::move(text); }
  /// "Thay đổi thư mục nhận": the folder chosen, or an empty box when cancelled.
  void change_folder();
  /// "1. Thực hiện": the copy with its messages; the dialog stays open. True after a copy.
  bool press_run();
  /// "0. Thoát".
  void press_exit() { closed_ = true; }
  bool closed() const { return closed_; }

 private:
  const session::Context& ctx_;
  ui::Ui& ui_;
  std::string folder_ = "A:\\";
  bool closed_ = false;
};

/// The working files of the backup of the context's form: at the district
/// level, or at the province level where the table of forms says so.
void set_up_backup(session::Context& ctx);

/// "4. Sao lưu dữ liệu" of forms 01A, 01B, 07 and 09, and its "5." of form
/// 01C (saoluu_dulieu_01c).
void saoluu_dulieu(session::Context& ctx, ui::Ui& ui);

}  // namespace th::entry
