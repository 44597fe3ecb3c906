#pragma once
// The reason asked for when an error is left as it is ("Tạm bỏ qua lỗi"), and
// what a record is at that moment, for the reason to be told stale later.
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "checking/check_command.h"
#include "platform/dbf/table.h"
#include "platform/ui/ui.h"
#include "session/skip_reasons.h"

namespace th::checking {

/// The dialog that asks "Lý do bỏ qua lỗi:", one line that may stay empty.
class SkipReasonModel : public ui::DialogModel {
 public:
  static constexpr const char* kPrompt = "Lý do bỏ qua lỗi:";
  std::string dialog_name() const override { return "lydo_boqua_loi"; }
  const std::string& text() const { return text_; }
  /// The line typed, UTF-8; cut to one line.
  void set_text(std::string_view utf8);
  /// "Đồng ý": the error is skipped with the reason typed.
  void accept() { accepted_ = true; }
  /// "Thôi": nothing is skipped.
  void cancel() { accepted_ = false; }
  bool accepted() const { return accepted_; }

 private:
  std::string text_;
  bool accepted_ = false;
};

/// What record r of data is now: the rule texts (TCVN3, as the form shows
/// them) of rules_true and its numeric fields but the error code loi.
session::RecordState record_state(const dbf::Table& data, std::uint32_t r, int loi,
                                  const std::vector<std::string_view>& rules_true);

/// The records of a check session with a skip mark and a reason kept for
/// them, and those of them whose figures or broken rules changed since.
struct SkipReasonCount {
  std::uint32_t kept = 0, stale = 0;
};
SkipReasonCount count_skip_reasons(const session::Context& ctx, CheckSession& s, ui::Ui& ui);

}  // namespace th::checking
