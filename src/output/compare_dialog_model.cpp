/*
 * Holds the state of the dialog apart from its widgets: the kind of total, the chosen columns and
 * how the dialog ended. The chosen columns stay ascending and without duplicates, which the binary
 * searches rely on. Changing a choice does not limit how many are taken; agree checks the count,
 * and a refusal leaves the choice and both end flags as they were.
 */
#include "output/compare_dialog_model.h"

#include <algorithm>

namespace th::output {

CompareDialogModel::CompareDialogModel(int figures, ui::Ui& ui) : figures_(figures), ui_(&ui) {
  for (int c = 1; c <= std::min(figures, kComparedColumnsOnPage); ++c) choice_.columns.push_back(c);
}

const std::vector<std::pair<TotalKind, std::string>>& CompareDialogModel::kinds() {
  static const std::vector<std::pair<TotalKind, std::string>> all{
      {TotalKind::Article, "Theo điều &luật"},
      {TotalKind::Chapter, "Theo &chương điều luật"},
      {TotalKind::Group, "Theo &nhóm điều luật"},
      {TotalKind::Unit, "Theo đơn &vị"},
  };
  return all;
}

bool CompareDialogModel::chosen(int column) const {
  return std::binary_search(choice_.columns.begin(), choice_.columns.end(), column);
}

void CompareDialogModel::set_chosen(int column, bool on) {
  // The test for an unchanged state keeps a repeated call from inserting a column twice, or from
  // erasing the end iterator.
  if (column < 1 || column > figures_ || chosen(column) == on) return;
  auto& columns = choice_.columns;
  if (on)
    columns.insert(std::upper_bound(columns.begin(), columns.end(), column), column);
  else
    columns.erase(std::find(columns.begin(), columns.end(), column));
}

void CompareDialogModel::agree() {
  if (choice_.columns.empty()) {
    ui_->stop_box("Hãy chọn ít nhất một cột để so sánh!");
    return;
  }
  if (static_cast<int>(choice_.columns.size()) > kComparedColumnsOnPage) {
    ui_->stop_box("Một trang in so sánh được nhiều nhất " + std::to_string(kComparedColumnsOnPage) +
                  " cột, hãy bỏ bớt!");
    return;
  }
  agreed_ = closed_ = true;
}

}  // namespace th::output
