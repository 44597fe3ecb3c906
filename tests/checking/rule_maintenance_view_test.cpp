// The windows of the system password and of the rule maintenance, offscreen:
// their texts, keys and focus, and that their widgets reach the models.
#include <QApplication>
#include <QDialog>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTabWidget>
#include <QTableView>
#include <QTest>
#include <QTreeWidget>

#include <gtest/gtest.h>

#include "checking/rule_fixtures.h"
#include "checking/rule_maintenance_model.h"
#include "checking/rule_maintenance_view.h"
#include "checking/test_password_model.h"
#include "checking/test_password_view.h"
#include "gui/model_tester.h"
#include "platform/ui/scripted_ui.h"

namespace th::checking {
namespace {

// Shows the password and rule maintenance dialogs as real windows, sends them keys and clicks, and
// checks the widgets, the models behind them and the rule table on disk. SetUp builds the
// workspace, a test writes its password or rule table, builds the model and passes the dialog to
// show, which waits until the window is active. Widgets are then found by object name.
// MaintenanceViewTest adds an open step that does all this for a rule table of form 01A.
class ViewTest : public ::testing::Test {
 protected:
  // The dry run in the grid test depends on these two records: only the first has c1 above c2, and
  // only the second has c3 above 0.
  void SetUp() override {
    test::CheckWorkspace{"01A",
                         {},
                         {{"05", "93", 0, false, {5, 1, 0}}, {"05", "104", 0, false, {1, 1, 1}}},
                         false,
                         34}
        .write(root);
    test::write_templates(root);
  }
  // The window has to be exposed and active before a test goes on, because keyboard focus and
  // shortcuts work only in an active window. An ASSERT here ends only this helper, not the test
  // that called it.
  void show(std::unique_ptr<QDialog> dialog) {
    view = std::move(dialog);
    ASSERT_TRUE(view);
    view->show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(view.get()));
    view->activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(view.get()));
  }
  // A missing widget is reported with its name, but the test runs on and gets a null pointer.
  // ASSERT cannot be used, since it needs a function that returns void.
  template <class W>
  W* child(const char* name) {
    auto* w = view->findChild<W*>(name);
    EXPECT_NE(w, nullptr) << name;
    return w;
  }
  // Handles pending events after the key, so that queued work such as focus changes and repaints
  // is done before the caller checks anything.
  void press(QWidget* w, Qt::Key k, Qt::KeyboardModifiers mods = Qt::NoModifier) {
    QTest::keyClick(w, k, mods);
    QApplication::processEvents();
  }

  test::TempRoot root;
  session::Context ctx{root.workspace()};
  ui::ScriptedUi ui;
  std::unique_ptr<QDialog> view;
};

TEST_F(ViewTest, ThePasswordBoxShowsStarsAndIsEmptiedWhenChecked) {
  test::write_passwords(root, {"hash:SECRET"});
  TestPasswordModel model(ctx, ui);
  show(test_password_view().make(model, nullptr));
  EXPECT_EQ(view->windowTitle(), "Chỉ thay đổi khi đã chắc chắn sẽ: Đúng");
  auto* box = child<QLineEdit>("passwordLineEdit");
  EXPECT_EQ(box->echoMode(), QLineEdit::Password);
  // 42 is the character code of '*'; the style sheet sets it in place of the platform's own
  // password character.
  EXPECT_NE(box->styleSheet().indexOf("lineedit-password-character: 42"), -1) << "'*'";
  EXPECT_TRUE(box->hasFocus());
  auto* ok = child<QPushButton>("okPushButton");
  EXPECT_EQ(ok->text(), "&1. Đồng ý");
  EXPECT_EQ(ok->toolTip(), "Mật khẩu đúng, thực hiện tiếp");
  EXPECT_EQ(child<QPushButton>("leavePushButton")->text(), "&0. Thoát");
  EXPECT_EQ(child<QPushButton>("leavePushButton")->toolTip(), "Thoát khỏi việc này");
  // The stored hash is of "SECRET", yet a leading blank and small letters are accepted, so the
  // typed text is brought into one form before it is compared.
  QTest::keyClicks(box, " secret");
  press(box, Qt::Key_Return);
  EXPECT_EQ(model.outcome(), TestPasswordModel::Outcome::Accepted);
  // The box is emptied even on success, so the password does not stay in the widget.
  EXPECT_TRUE(box->text().isEmpty());
  EXPECT_FALSE(view->isVisible());
}

TEST_F(ViewTest, EscapeLeavesThePasswordDialog) {
  test::write_passwords(root, {"hash:SECRET"});
  TestPasswordModel model(ctx, ui);
  show(test_password_view().make(model, nullptr));
  // Escape counts as leaving, an outcome of its own beside Accepted.
  press(child<QLineEdit>("passwordLineEdit"), Qt::Key_Escape);
  EXPECT_EQ(model.outcome(), TestPasswordModel::Outcome::Left);
}

class MaintenanceViewTest : public ViewTest {
 protected:
  void open(const std::vector<test::RuleRow>& rows) {
    const auto target = *form_rule_target(ctx, "01A");
    path = root.host(target.table.str());
    test::write_rule_table(path, rows);
    // Must be set before the view is made, because the window caption ends with this text.
    ctx.loaibieu = "Biểu 01A";
    model.emplace(ctx, ui, target);
    show(rule_maintenance_view().make(*model, nullptr));
    // Runs the general item model checks on the grid's model, so every test that opens the dialog
    // covers them too.
    test::test_item_model(child<QTableView>("rulesTableView")->model());
  }
  std::filesystem::path path;
  std::optional<RuleMaintenanceModel> model;
};

TEST_F(MaintenanceViewTest, MaximisedWithTwoPagesAndTheEightButtonsInTheirOrder) {
  open({{1, "c1>c2"}});
  EXPECT_EQ(view->windowTitle(), "Cập nhật quy tắc kiểm tra (là những công thức sai): Biểu 01A");
  EXPECT_TRUE(view->windowState() & Qt::WindowMaximized);
  auto* pages = child<QTabWidget>("pageTabWidget");
  ASSERT_EQ(pages->count(), 2);
  EXPECT_EQ(pages->tabText(0), "Cập nhật qui tắc");
  EXPECT_EQ(pages->tabText(1), "Xem / sửa trực tiếp danh sách");
  const std::vector<std::array<QString, 3>> buttons = {
      {"nextPushButton", ">", "Bản ghi tiếp theo"},
      {"previousPushButton", "<", "Bản ghi trước"},
      {"lastPushButton", ">l", "Đến bản ghi cuối"},
      {"firstPushButton", "l<", "Đến bản ghi đầu"},
      {"deletePushButton", "&Xoá", "Đánh dấu xoá bản ghi"},
      {"recallPushButton", "&Khôi phục", "Khôi phục bản ghi có đánh dấu xoá"},
      {"savePushButton", "&Lưu lại, thoát",
       "Lưu sự cập nhật (loại bỏ bản ghi có dấu xóa) rồi thoát"},
      {"addPushButton", "&Thêm qui tắc", "Thêm qui tắc kiểm tra mới"},
      {"tryPushButton", "T&hử trên số liệu",
       "Chạy các quy tắc như đang có trên tệp số liệu hiện hành, không thay đổi tệp số liệu"}};
  // Starting at -1 lets a first button at x = 0 pass. Each button must then lie strictly to the
  // right of the one before it.
  int left = -1;
  for (const auto& [name, caption, tooltip] : buttons) {
    auto* b = child<QPushButton>(name.toUtf8().constData());
    ASSERT_NE(b, nullptr);
    EXPECT_EQ(b->text(), caption);
    EXPECT_EQ(b->toolTip(), tooltip);
    // Positions are mapped to the dialog, so they can be compared even if the buttons sit in
    // different containers.
    EXPECT_GT(b->mapTo(view.get(), QPoint(0, 0)).x(), left) << name.toStdString();
    left = b->mapTo(view.get(), QPoint(0, 0)).x();
  }
  EXPECT_TRUE(child<QLineEdit>("sequenceLineEdit")->hasFocus());
  // Changing the page moves the focus as well: to the grid on page two and back to the number box
  // on page one.
  pages->setCurrentIndex(1);
  EXPECT_TRUE(child<QTableView>("rulesTableView")->hasFocus());
  EXPECT_TRUE(child<QLabel>("noteLabel")->text().startsWith("Cột trước cột 'Số thứ tự'"));
  pages->setCurrentIndex(0);
  EXPECT_TRUE(child<QLineEdit>("sequenceLineEdit")->hasFocus());
}

TEST_F(MaintenanceViewTest, LeavingTheBoxesWritesTheRuleAndShowsItsFaultUnderTheBox) {
  open({{1, "c1>c2"}, {2, "c3>c4"}});
  auto* sequence = child<QLineEdit>("sequenceLineEdit");
  // An empty number is written as 0, which is why the record reads "0:c1 > c99" further down. The
  // hint does not hold the focus back.
  sequence->clear();
  press(sequence, Qt::Key_Tab);
  ASSERT_EQ(ui.messages(), std::vector<std::string>{RuleMaintenanceModel::kNoSequence})
      << "leaving the number without one";
  auto* rule = child<QLineEdit>("ruleLineEdit");
  EXPECT_TRUE(rule->hasFocus());
  // With the old text selected, the typed rule replaces it instead of being added to it.
  rule->selectAll();
  QTest::keyClicks(rule, "c1 > c99");
  // The fault line has its room before it shows: the buttons below stay put.
  auto* add = child<QPushButton>("addPushButton");
  const int add_top = add->mapTo(view.get(), QPoint(0, 0)).y();
  press(rule, Qt::Key_Tab);
  EXPECT_TRUE(add->hasFocus());
  EXPECT_EQ(test::read_rule_table(path)[0], "0:c1 > c99");
  auto* fault = child<QLabel>("ruleFaultLabel");
  EXPECT_TRUE(fault->isVisible());
  // Lets a pending layout run first; otherwise the button could be measured before it had a chance
  // to move.
  QApplication::processEvents();
  EXPECT_EQ(add->mapTo(view.get(), QPoint(0, 0)).y(), add_top);
  EXPECT_NE(fault->text().indexOf("C99 (vị trí 6)"), -1) << fault->text().toStdString();
  EXPECT_EQ(rule->text(), "c1 > c99");
  // The place of the fault is marked in the box left.
  EXPECT_EQ(rule->selectionStart(), 5);
  // One character is selected, the first of c99. Place 5 in the box is position 6 in the message.
  EXPECT_EQ(rule->selectedText(), "c");
}

TEST_F(MaintenanceViewTest, CtrlKeysWorkWhereverTheCursorIs) {
  open({{1, "c1>c2"}, {2, "c3>c4"}});
  auto* rule = child<QLineEdit>("ruleLineEdit");
  rule->setFocus();
  press(rule, Qt::Key_T, Qt::ControlModifier);
  EXPECT_TRUE(model->current_deleted());
  EXPECT_TRUE(child<QLabel>("deletedLabel")->isVisible());
  // Each key goes to whichever widget has the focus at that moment, since the command before it
  // may have moved the focus.
  press(QApplication::focusWidget(), Qt::Key_U, Qt::ControlModifier);
  EXPECT_FALSE(model->current_deleted());
  press(QApplication::focusWidget(), Qt::Key_End, Qt::ControlModifier);
  EXPECT_EQ(rule->text(), "c3>c4");
  press(QApplication::focusWidget(), Qt::Key_Home, Qt::ControlModifier);
  EXPECT_EQ(rule->text(), "c1>c2");
  // A line edit has editing keys of its own, so this also proves that none of the four shortcuts
  // changed the rule text, and that the mark is gone again.
  EXPECT_EQ(test::read_rule_table(path), (std::vector<std::string>{"1:c1>c2", "2:c3>c4"}));
}

TEST_F(MaintenanceViewTest, TheGridMarksOnAClickAndShowsTheDryRun) {
  open({{1, "c1>c2"}, {2, "c3 > 0"}});
  child<QTabWidget>("pageTabWidget")->setCurrentIndex(1);
  auto* grid = child<QTableView>("rulesTableView");
  // The page has only just been shown; its layout must be done before the cell's rectangle is
  // taken.
  QApplication::processEvents();
  const QRect mark = grid->visualRect(grid->model()->index(1, 0));
  // A click outside the visible part would miss the cell, so the test stops here if the mark is
  // out of view.
  ASSERT_TRUE(grid->viewport()->rect().contains(mark.center())) << mark.x() << "," << mark.y();
  QTest::mouseClick(grid->viewport(), Qt::LeftButton, {}, mark.center());
  // The click in column 0 both marks record 2 and makes it the current rule, which decides what
  // the list of flagged records shows below.
  EXPECT_EQ(test::read_rule_table(path)[1], "*2:c3 > 0");
  QTest::mouseClick(child<QPushButton>("tryPageTwoPushButton"), Qt::LeftButton);
  // Column 3 holds the counts: c1>c2 flags record 1 (5>1) and c3 > 0 flags record 2 (1>0). The
  // second rule is tried although it is marked.
  EXPECT_EQ(grid->model()->index(0, 3).data().toString(), "1");
  EXPECT_EQ(grid->model()->index(1, 3).data().toString(), "1");
  // Both pages carry a summary label and a flagged list under the same object names; index 1 picks
  // the second match of each.
  const auto* summary = view->findChildren<QLabel*>("trialSummaryLabel").at(1);
  EXPECT_TRUE(summary->text().startsWith(
      "Đã thử trên C:\\huyen\\B01A_09\\Data\\H01A0609.F05: 2 bản ghi, 2 bản ghi bị báo sai"))
      << summary->text().toStdString();
  const auto* flagged = view->findChildren<QTreeWidget*>("flaggedTreeWidget").at(1);
  ASSERT_EQ(flagged->topLevelItemCount(), 1) << "the current rule flags record 2";
  EXPECT_EQ(flagged->topLevelItem(0)->text(3), "c3=1");
}

}  // namespace
}  // namespace th::checking
