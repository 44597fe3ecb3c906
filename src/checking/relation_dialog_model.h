#pragma once
// The relation dialog frmkdongqhe_01a_01b: "1. In lỗi quan hệ 1A_1B" runs the
// relation check and shows its listing, as often as wanted; "0. Thoát "
// closes it.
#include <exception>
#include <string>

#include "platform/ui/ui.h"
#include "session/context.h"

namespace th::checking {

class RelationDialogModel : public ui::DialogModel {
 public:
  /// The caption of the dialog.
  static constexpr const char* kTitle = "Kiểm tra quan hệ 1A - 1B";
  /// Caption and tooltip of the button that closes the dialog (access key 0).
  static constexpr const char* kLeave = "0. Thoát ";
  static constexpr const char* kLeaveTip = "Thoát kiểm tra";
  /// Caption and tooltip of the button that checks and shows the listing (access key 1).
  static constexpr const char* kPrint = "1. In lỗi quan hệ 1A_1B";
  static constexpr const char* kPrintTip = "Kiểm tra, in lỗi quan hệ A2 - B";

  /// Over the pair named by ctx and the rules loaded into it.
  RelationDialogModel(session::Context& ctx, ui::Ui& ui) : ctx_(ctx), ui_(ui) {}
  std::string dialog_name() const override { return "frmkdongqhe_01a_01b"; }

  /// "1. In lỗi quan hệ 1A_1B": prgqhe_01a_01b, then the listing's viewer;
  /// the dialog stays open.
  void press_print();
  /// "0. Thoát ", and the window's close box.
  void press_leave() { closed_ = true; }
  bool closed() const { return closed_; }

  /// A fault of a button's work, caught by the view: the dialog closes and
  /// the command rethrows it, so that it ends in its stop box.
  void fail(std::exception_ptr fault) {
    fault_ = std::move(fault);
    closed_ = true;
  }
  /// The fault the dialog closed on, if any.
  std::exception_ptr fault() const { return fault_; }

 private:
  session::Context& ctx_;
  ui::Ui& ui_;
  bool closed_ = false;
  std::exception_ptr fault_;
};

}  // namespace th::checking
