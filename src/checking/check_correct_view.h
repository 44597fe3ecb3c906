#pragma once
// The window of the check-and-correct dialogs kt_sua_34cot, kt_sua_19cot and
// kt_sua_22cot: a thin view over CheckCorrectModel. It forwards every event
// to the model and shows the model's state afterwards.
#include <QDialog>
#include <array>
#include <cstdint>
#include <functional>
#include <vector>

#include "checking/check_correct_model.h"
#include "platform/ui/qt_view_table.h"

class QAbstractButton;
class QButtonGroup;
class QLabel;
class QLineEdit;
class QPushButton;
class QRadioButton;
class QStackedWidget;
class QTabWidget;
class QTableView;

namespace th::checking {

class DataGridQtModel;

/// The check-and-correct window.
class CheckCorrectView : public QDialog {
 public:
  CheckCorrectView(CheckCorrectModel& model, QWidget* parent);

  /// The close box and Escape: the changes are saved and the driver runs again.
  void reject() override;

 private:
  QWidget* make_page_one();
  QWidget* make_page_two();
  QWidget* make_buttons();
  QWidget* make_search_box();
  void bind_keys();
  // Runs an event of the model, then shows its state; with focus, the focus
  // goes where the model says.
  void act(const std::function<void()>& event, bool focus = true);
  void show_state(bool focus);

  CheckCorrectModel& model_;
  DataGridQtModel* cells_ = nullptr;
  std::uint64_t shown_revision_ = 0;
  bool syncing_ = false;
  QTabWidget* pages_ = nullptr;
  QTableView* grid_ = nullptr;
  QLineEdit *unit_box_ = nullptr, *article_box_ = nullptr;
  QLabel* skip_reason_ = nullptr;
  QLabel *unit_error_ = nullptr, *article_error_ = nullptr, *skip_label_ = nullptr,
         *deletion_label_ = nullptr;
  std::array<QLabel*, kRuleLabels> rule_labels_{};
  QLabel* duplicate_label_ = nullptr;
  std::array<QRadioButton*, 3> view_options_{};
  std::array<QRadioButton*, 3> listing_options_{};
  QButtonGroup* listing_group_ = nullptr;
  std::vector<QPushButton*> buttons_;  // in the order of model_.buttons()
  QStackedWidget* button_stack_ = nullptr;
  QLineEdit *search_unit_ = nullptr, *search_article_ = nullptr;
  QPushButton* page_two_exit_ = nullptr;
};

/// The view of CheckCorrectModel in the program's view table.
ui::ViewEntry check_correct_view();

}  // namespace th::checking
