// The view of the relation dialog: caption, buttons with their access keys
// and tooltips, and a fault of the check that closes it without escaping.
#include <QDialog>
#include <QPushButton>
#include <QTest>

#include <gtest/gtest.h>

#include <filesystem>

#include <unistd.h>

#include "checking/relation_dialog_model.h"
#include "checking/relation_dialog_view.h"
#include "platform/ui/scripted_ui.h"

namespace th::checking {
namespace {

namespace fs = std::filesystem;

class RelationDialogView : public ::testing::Test {
 protected:
  // A workspace without the pair: the check itself fails.
  fs::path root_ = fs::temp_directory_path() / ("th_relation_view_" + std::to_string(getpid()));
  session::Context ctx{files::Workspace(root_)};
  ui::ScriptedUi ui;
  RelationDialogModel model{ctx, ui};
  std::unique_ptr<QDialog> view = relation_dialog_view().make(model, nullptr);

  QPushButton* button(const char* name) {
    auto* b = view->findChild<QPushButton*>(name);
    EXPECT_NE(b, nullptr) << name;
    return b;
  }
};

TEST_F(RelationDialogView, ShowsItsCaptionAndTwoButtons) {
  EXPECT_EQ(view->windowTitle(), "Kiểm tra quan hệ 1A - 1B");
  EXPECT_EQ(button("leavePushButton")->text(), "&0. Thoát ");
  EXPECT_EQ(button("leavePushButton")->toolTip(), "Thoát kiểm tra");
  EXPECT_EQ(button("printPushButton")->text(), "&1. In lỗi quan hệ 1A_1B");
  EXPECT_EQ(button("printPushButton")->toolTip(), "Kiểm tra, in lỗi quan hệ A2 - B");
  QTest::mouseClick(button("leavePushButton"), Qt::LeftButton);
  EXPECT_TRUE(model.closed());
  EXPECT_FALSE(model.fault());
}

TEST_F(RelationDialogView, AFaultOfTheCheckClosesTheDialogAndIsKeptForTheCommand) {
  view->show();
  ASSERT_TRUE(QTest::qWaitForWindowExposed(view.get()));
  view->activateWindow();
  ASSERT_TRUE(QTest::qWaitForWindowActive(view.get()));
  QTest::keyClick(view.get(), Qt::Key_1, Qt::AltModifier);
  EXPECT_TRUE(QTest::qWaitFor([&] { return model.closed(); }));
  EXPECT_TRUE(model.fault());
  EXPECT_FALSE(view->isVisible());
}

}  // namespace
}  // namespace th::checking
