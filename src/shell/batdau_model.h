#pragma once
// The selection dialog "batdau": the period (month list and year spinner, or
// the label of the stored period) and the form number.
#include <optional>
#include <string>
#include <vector>

#include "platform/dbf/table.h"
#include "platform/ui/ui.h"
#include "session/context.h"

namespace th::shell {

/// One period of the working copy of KyThongKe.dbf, texts trimmed.
struct Period {
  std::string ky_thang, tu_ngay, tu_thang, den_ngay, den_thang;
};

class BatdauModel : public ui::DialogModel {
 public:
  /// Opens the period table, the form list and DotTKnay.dbf (which stays open
  /// until "1. Tiếp tục"). Throws dbf::Error naming a table that cannot be read.
  explicit BatdauModel(session::Context& ctx);
  std::string dialog_name() const override { return "batdau"; }

  /// Lowest and highest year of the spinner.
  static constexpr int kFirstYear = 2009, kLastYear = 2015;

  /// The month list: Ky_Thang values in ascending numeric value.
  std::vector<std::string> months() const;
  /// The entry the month list shows; nothing when it shows none.
  std::optional<std::size_t> month_index() const { return month_; }
  /// Choosing a month sets thang.
  void choose_month(std::size_t index);

  /// The year the spinner shows.
  int year() const { return year_; }
  /// Leaving the spinner with a year (kept within 2009..2015) sets nam.
  void set_year(int year);

  /// True while the month list and the spinner are shown instead of the period label.
  bool choosers_shown() const { return choosers_shown_; }
  /// The period label: dtk1.
  std::string period_label() const { return ctx_.dtk1.value_or(""); }

  /// The form list: MauTK values in ascending numeric value.
  const std::vector<std::string>& forms() const { return forms_; }
  /// The entry the form list shows; nothing when it shows none.
  std::optional<std::size_t> form_index() const { return form_; }
  /// Choosing a form sets sobieu.
  void choose_form(std::size_t index);
  /// Typing a character picks the first form beginning with it; false when none does.
  bool type_form_char(char c);

  /// "1. Tiếp tục": stores or takes the period and sets the period values.
  void press_continue();
  /// "0. Thoát": sets thoat.
  void press_exit();
  /// True once a button has closed the dialog.
  bool closed() const { return closed_; }

 private:
  session::Context& ctx_;
  std::vector<Period> periods_;  // in ascending numeric value of Ky_Thang
  std::vector<std::string> forms_;
  std::optional<dbf::Table> dottknay_;
  std::optional<std::size_t> month_, form_;
  int year_ = kFirstYear;
  bool choosers_shown_ = true;
  bool closed_ = false;
};

}  // namespace th::shell
