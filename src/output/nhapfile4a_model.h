#pragma once
// The 4A import dialog nhapfile4a: whether to replace the court's 4A file by
// one the user chooses. Its label says what the machine holds now.
#include <string>

#include "platform/ui/ui.h"

namespace th::output {

class Nhapfile4aModel : public ui::DialogModel {
 public:
  /// The caption of the dialog.
  static constexpr const char* kTitle = "Có nhập file số liệu biểu 4A-Xét xử sơ thẩm vào không?";
  /// The two buttons; the leading digit is the access key.
  static constexpr const char* kImport = "1. Có nhập";
  static constexpr const char* kSkip = "0. Không nhập";

  /// The dialog with its label text.
  explicit Nhapfile4aModel(std::string label) : label_(std::move(label)) {}
  std::string dialog_name() const override { return "nhapfile4a"; }

  /// The text that tells the state of the 4A file.
  const std::string& label() const { return label_; }
  /// "1. Có nhập": the dialog closes and the import follows.
  void press_import() { import_ = closed_ = true; }
  /// "0. Không nhập", and the window's close box: the 4A file stays as it is.
  void press_skip() { closed_ = true; }
  /// True once "1. Có nhập" was pressed.
  bool import_chosen() const { return import_; }
  bool closed() const { return closed_; }

 private:
  std::string label_;
  bool import_ = false, closed_ = false;
};

}  // namespace th::output
