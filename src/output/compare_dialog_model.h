#pragma once
// The dialog frm_sosanh of "So sánh cùng kỳ năm trước": by what the totals
// are compared (article, chapter, group or unit) and which figure columns.
#include <string>
#include <vector>

#include "output/year_compare.h"
#include "platform/ui/ui.h"

namespace th::output {

class CompareDialogModel : public ui::DialogModel {
 public:
  static constexpr const char* kTitle = "So sánh cùng kỳ năm trước";
  static constexpr const char* kAgree = "1. Đồng ý";
  static constexpr const char* kLeave = "0. Thoát";

  /// The dialog for a form of figures columns; columns 1 to 6 chosen, by article.
  CompareDialogModel(int figures, ui::Ui& ui);
  std::string dialog_name() const override { return "frm_sosanh"; }

  /// The kinds offered, with their captions, the access key marked by "&"
  /// (the digits are the buttons').
  static const std::vector<std::pair<TotalKind, std::string>>& kinds();
  TotalKind kind() const { return choice_.kind; }
  void choose_kind(TotalKind kind) { choice_.kind = kind; }

  /// Number of figure columns of the form.
  int figures() const { return figures_; }
  bool chosen(int column) const;
  /// Chooses or leaves out a figure column (1 ... figures).
  void set_chosen(int column, bool on);

  /// "1. Đồng ý": closes the dialog when one to six columns are chosen; else
  /// says why not in a stop box and stays open.
  void agree();
  /// "0. Thoát".
  void leave() { closed_ = true; }
  bool agreed() const { return agreed_; }
  bool closed() const { return closed_; }
  /// What was chosen.
  const CompareChoice& choice() const { return choice_; }

 private:
  int figures_;
  ui::Ui* ui_;
  CompareChoice choice_;
  bool agreed_ = false, closed_ = false;
};

}  // namespace th::output
