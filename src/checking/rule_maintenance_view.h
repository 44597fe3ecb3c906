#pragma once
// The window of the rule maintenance frmcapnhat_quitac, opened maximised: a
// thin view over RuleMaintenanceModel that forwards every event to the model
// and shows the model's state afterwards.
#include <QDialog>
#include <array>
#include <cstdint>
#include <functional>

#include "checking/rule_maintenance_model.h"
#include "platform/ui/qt_view_table.h"

class QLabel;
class QLineEdit;
class QPushButton;
class QTabWidget;
class QTableView;
class QTreeWidget;

namespace th::checking {

class RuleGridQtModel;

/// The rule maintenance window.
class RuleMaintenanceView : public QDialog {
 public:
  /// Builds both pages over model, maximised, page 1 showing its first rule.
  RuleMaintenanceView(RuleMaintenanceModel& model, QWidget* parent);

  /// The close box and Escape: every edit stays, nothing is removed.
  void reject() override;

 protected:
  /// Leaving the boxes, and the keys Ctrl+HOME, Ctrl+END, Ctrl+T and Ctrl+U
  /// wherever the focus is.
  bool eventFilter(QObject* watched, QEvent* event) override;

 private:
  QWidget* make_page_one();
  QWidget* make_page_two();
  // The results of the dry run: a line, and the first records the current
  // rule flags.
  QWidget* make_trial_panel(QWidget* parent, QLabel*& summary, QTreeWidget*& flagged);
  QPushButton* make_try_button(QWidget* parent, const char* name);
  QTableView* make_rule_table(QWidget* parent, const char* name, bool editable);
  // Runs an event of the model after the boxes' text has reached it, then
  // shows the model's state; with focus, the focus goes where the model says.
  void act(const std::function<void()>& event, bool focus = true);
  void flush_boxes();
  void show_state(bool focus);
  // Marks where the current rule is at fault: the cursor stands there in the
  // rule box while it has the focus, the character is selected otherwise.
  void mark_fault();
  void show_trial(QLabel* summary, QTreeWidget* flagged);

  RuleMaintenanceModel& model_;
  RuleGridQtModel* rules_ = nullptr;
  std::uint64_t shown_revision_ = 0;
  bool syncing_ = false;
  QTabWidget* pages_ = nullptr;
  QLineEdit *sequence_box_ = nullptr, *rule_box_ = nullptr;
  QLabel *position_ = nullptr, *deleted_ = nullptr, *rule_fault_ = nullptr, *row_fault_ = nullptr;
  std::array<QPushButton*, 8> buttons_{};
  QTableView *results_ = nullptr, *grid_ = nullptr;
  std::array<QLabel*, 2> summaries_{};
  std::array<QTreeWidget*, 2> flagged_{};
};

/// The view of RuleMaintenanceModel in the program's view table.
ui::ViewEntry rule_maintenance_view();

}  // namespace th::checking
