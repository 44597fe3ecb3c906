// The window of the check-and-correct dialog, offscreen: its pages, its
// seven buttons, its keys, and that its widgets reach the model.
#include <QApplication>
#include <QDialog>
#include <QLabel>
#include <QPushButton>
#include <QRadioButton>
#include <QTabWidget>
#include <QTableView>
#include <QTest>

#include <gtest/gtest.h>

#include "checking/check_command.h"
#include "checking/check_correct_model.h"
#include "checking/check_correct_view.h"
#include "checking/check_fixtures.h"
#include "platform/ui/scripted_ui.h"

namespace th::checking {
namespace {

class CheckCorrectViewTest : public ::testing::Test {
 protected:
  void SetUp() override {
    test::CheckWorkspace ws{
        "01A",
        {"c1>c2", "c3>0"},
        {{"05", "93", 0, false, {5, 1, 0}}, {"05", "104", 0, false, {5, 1, 1}}, {"07", "139a", 0}}};
    ws.figures = 34;
    ctx.sobieu = "01A";
    ws.write(root);
    session = check(ctx, ui);
    ASSERT_TRUE(session);
    model.emplace(ctx, ui, *session);
    view = check_correct_view().make(*model, nullptr);
    ASSERT_TRUE(view);
    view->show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(view.get()));
    view->activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(view.get()));
  }

  template <class W>
  W* child(const char* name) {
    auto* w = view->findChild<W*>(name);
    EXPECT_NE(w, nullptr) << name;
    return w;
  }
  void key(Qt::Key k) {
    QTest::keyClick(QApplication::focusWidget(), k, Qt::ControlModifier);
    QApplication::processEvents();
  }

  test::TempRoot root;
  session::Context ctx{root.workspace()};
  ui::ScriptedUi ui;
  std::unique_ptr<CheckSession> session;
  std::optional<CheckCorrectModel> model;
  std::unique_ptr<QDialog> view;
};

TEST_F(CheckCorrectViewTest, PagesAndTheSevenButtonsInTheirOrder) {
  EXPECT_EQ(view->windowTitle(), "Kiểm tra - Hiệu chỉnh số liệu biểu 01A -  6/09 - Cấp Huyện");
  auto* pages = child<QTabWidget>("pageTabWidget");
  ASSERT_EQ(pages->count(), 2);
  EXPECT_EQ(pages->tabText(0), "Hiệu chỉnh dữ liệu");
  EXPECT_EQ(pages->tabText(1), "Kiểm tra - In  Lỗi");

  struct Button {
    const char* name;
    QString caption, tooltip;
  };
  const std::vector<Button> buttons = {
      {"removePushButton", "&1. Loại bỏ bản ghi",
       "Loại bỏ bản ghi hiện hành (đang đặt con trỏ), không giữ lại các dấu xóa bản ghi"},
      {"restorePushButton", "&2. Khôi phục", "Khôi phục lại tình trạng trước sửa đổi"},
      {"searchPushButton", "&3. Tìm bản ghi", "Tìm bản ghi theo mã đơn vị, điều luật"},
      {"leavePushButton", "&0. Thoát",
       "Lưu lại sửa đổi, loại bỏ bản ghi đã đánh dấu xoá, rồi thoát ra"},
      {"skipPushButton", "&5. Tạm bỏ qua lỗi ",
       "Đánh dấu 'Tạm bỏ qua lỗi' để bản ghi không xuất hiện khi 'Hạn chế' phạm vi sửa"},
      {"savePushButton", "&4. Lưu lại sửa đổi (Ctrl+W)",
       "Lưu lại sửa đổi, chưa loại bỏ bản ghi đã đánh dấu xóa"},
      {"unskipPushButton", "&6. Không bỏ qua lỗi", "Bản ghi được bỏ dấu 'Tạm bỏ qua lỗi'"}};
  int left = -1;
  for (const auto& b : buttons) {
    auto* w = child<QPushButton>(b.name);
    ASSERT_NE(w, nullptr);
    EXPECT_EQ(w->text(), b.caption);
    EXPECT_EQ(w->toolTip(), b.tooltip);
    EXPECT_TRUE(w->isVisible()) << b.name;
    EXPECT_GT(w->mapTo(view.get(), QPoint(0, 0)).x(), left) << b.name << " out of order";
    left = w->mapTo(view.get(), QPoint(0, 0)).x();
  }
  EXPECT_EQ(child<QRadioButton>("restrictedRadioButton")->toolTip(),
            "Gồm những bản ghi lỗi không được 'tạm bỏ qua' (nhưng không có bản ghi lặp)");
  EXPECT_TRUE(child<QRadioButton>("allErrorsRadioButton")->isChecked());
  EXPECT_TRUE(child<QLabel>("rule1Label")->isVisible());
  EXPECT_FALSE(child<QLabel>("rule2Label")->isVisible());
  EXPECT_EQ(child<QLabel>("rule2Label")->text().trimmed(), "c3>0");

  QTest::mouseClick(child<QRadioButton>("restrictedRadioButton"), Qt::LeftButton);
  EXPECT_FALSE(child<QPushButton>("unskipPushButton")->isVisible());
  EXPECT_EQ(model->view(), CheckCorrectModel::View::HanChe);

  pages->setCurrentIndex(1);
  EXPECT_EQ(model->page(), 2);
  EXPECT_EQ(child<QPushButton>("pageTwoLeavePushButton")->toolTip(), "Kết thúc kiểm tra và thoát");
  EXPECT_TRUE(child<QPushButton>("pageTwoLeavePushButton")->hasFocus());
  pages->setCurrentIndex(0);
  EXPECT_EQ(model->closing(), CheckCorrectModel::Closing::PageOneTab);
}

TEST_F(CheckCorrectViewTest, KeysMoveMarkAndSave) {
  auto* grid = child<QTableView>("gridTableView");
  ASSERT_EQ(grid->model()->rowCount(), 3);
  EXPECT_EQ(grid->currentIndex().row(), 0);
  key(Qt::Key_End);
  EXPECT_EQ(model->current_row(), 2u);
  EXPECT_EQ(grid->currentIndex().row(), 2);
  EXPECT_TRUE(child<QLabel>("unitErrorLabel")->isVisible());
  key(Qt::Key_Home);
  EXPECT_EQ(model->current_row(), 0u);
  key(Qt::Key_T);
  EXPECT_TRUE(session->data.deleted(model->current_record().value()));
  EXPECT_TRUE(child<QLabel>("deletionLabel")->isVisible());
  key(Qt::Key_U);
  EXPECT_FALSE(child<QLabel>("deletionLabel")->isVisible());
  key(Qt::Key_T);
  EXPECT_TRUE(session->data.dirty());
  key(Qt::Key_W);
  EXPECT_FALSE(session->data.dirty()) << "Ctrl+W saves";

  // The access key clicks its button after a short animation.
  QTest::keyClick(view.get(), Qt::Key_3, Qt::AltModifier);
  EXPECT_TRUE(QTest::qWaitFor([this] { return model->search_shown(); }, 2000));
  EXPECT_TRUE(child<QWidget>("searchUnitLineEdit")->hasFocus());
  EXPECT_FALSE(child<QPushButton>("removePushButton")->isVisible());
}

TEST_F(CheckCorrectViewTest, DownGoesOnFromARowThatHasLeftTheView) {
  auto* grid = child<QTableView>("gridTableView");
  grid->setFocus();
  auto press = [grid](Qt::Key k) {
    QTest::keyClick(grid, k);
    QApplication::processEvents();
  };
  press(Qt::Key_Down);
  ASSERT_EQ(model->current_row(), 1u);  // 05/104
  ASSERT_TRUE(model->set_cell(1, 3, "9"));
  ASSERT_TRUE(model->set_cell(1, 4, "0"));
  press(Qt::Key_Right);  // checked again: correct now, out of the view
  ASSERT_FALSE(model->current_row());
  press(Qt::Key_Down);
  EXPECT_EQ(model->current_row(), 1u) << "the row after it, not the first";
  EXPECT_EQ(model->unit_box(), "07");
  EXPECT_EQ(grid->currentIndex().row(), 1);
}

TEST_F(CheckCorrectViewTest, TheCloseBoxSaves) {
  model->mark_deleted();
  view->close();
  EXPECT_EQ(model->closing(), CheckCorrectModel::Closing::CloseBox);
  EXPECT_FALSE(session->data.dirty());
}

}  // namespace
}  // namespace th::checking
