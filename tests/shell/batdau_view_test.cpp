/*
 * Drives the selection view through its real widgets over a demo workspace. With no stored period
 * the choosers are offered, and the continue button writes the choice into the context; with a
 * stored one a label takes their place. Each case copies the period table before it builds the
 * context, then the model, then the view, and reads the same context after the click to see what
 * was stored.
 */
#include "shell/batdau_view.h"

#include <QComboBox>
#include <QLabel>
#include <QPushButton>
#include <QSpinBox>
#include <QTest>

#include <gtest/gtest.h>

#include "session/demo_workspace_fixture.h"

namespace th::shell {
namespace {

// The working copy of the period table, as the start-up leaves it.
void copy_period_table(const testing::DemoWorkspace& ws) {
  // copy_file without options throws when the target exists, so this can run once per workspace.
  std::filesystem::copy_file(ws.host(session::Paths{}.tepkythongkemau),
                             ws.root() / "K362_09/data/KyThongKe.dbf");
}

// findChild matches both the type and the object name and gives null when either differs; the
// throw then fails the test with the widget's name instead of a null dereference.
template <class W>
W* child(QWidget& view, const char* name) {
  auto* w = view.findChild<W*>(QString::fromLatin1(name));
  if (!w) throw std::runtime_error(std::string("no widget ") + name);
  return w;
}

TEST(BatdauView, ShowsCaptionsChoosersAndButtonsAndStoresTheChoice) {
  testing::DemoWorkspace ws;
  copy_period_table(ws);
  auto ctx = ws.context();
  BatdauModel model(ctx);
  auto view = batdau_view().make(model, nullptr);
  ASSERT_TRUE(view);
  // isVisible() is false for the children of a window that has not been shown, so the visibility
  // check on periodLabel means nothing without this call.
  view->show();

  EXPECT_EQ(view->windowTitle(), QStringLiteral("Hãy chọn:"));
  EXPECT_EQ(child<QLabel>(*view, "monthLabel")->text(), QStringLiteral("&Tháng -  "));
  auto* month = child<QComboBox>(*view, "monthComboBox");
  EXPECT_EQ(month->count(), 4);
  EXPECT_EQ(month->currentText(), QStringLiteral("6"));
  auto* year = child<QSpinBox>(*view, "yearSpinBox");
  EXPECT_EQ(year->minimum(), 2009);
  EXPECT_EQ(year->maximum(), 2015);
  EXPECT_FALSE(child<QLabel>(*view, "periodLabel")->isVisible());
  auto* form = child<QComboBox>(*view, "formComboBox");
  // Index -1 is a combo box without a selection: no form is chosen in advance.
  EXPECT_EQ(form->currentIndex(), -1);
  auto* next = child<QPushButton>(*view, "continuePushButton");
  EXPECT_EQ(next->text(), QStringLiteral("&1. Tiếp tục"));
  EXPECT_EQ(next->toolTip(), QStringLiteral("Tổng hợp theo kỳ hạn thống kê đã chọn"));
  EXPECT_EQ(child<QPushButton>(*view, "exitPushButton")->toolTip(),
            QStringLiteral("Kết thúc chương trình"));

  year->setValue(2011);
  // Index 2 is the third form, read back below as "01B".
  form->setCurrentIndex(2);
  QTest::mouseClick(next, Qt::LeftButton);
  EXPECT_TRUE(model.closed());
  EXPECT_EQ(ctx.sobieu, "01B");
  EXPECT_EQ(ctx.dunam, "2011");
}

TEST(BatdauView, StoredPeriodShowsItsLabelInsteadOfTheChoosers) {
  testing::DemoWorkspace ws;
  ws.set_period("9", "2012");
  copy_period_table(ws);
  auto ctx = ws.context();
  // Set before the model is built, because the label is expected to show exactly this text.
  ctx.dtk1 = "9 tháng / năm 2012";
  BatdauModel model(ctx);
  BatdauView view(model, nullptr);
  view.show();
  EXPECT_TRUE(child<QLabel>(view, "periodLabel")->isVisible());
  EXPECT_EQ(child<QLabel>(view, "periodLabel")->text(), QStringLiteral("9 tháng / năm 2012"));
  EXPECT_FALSE(child<QComboBox>(view, "monthComboBox")->isVisible());
  EXPECT_FALSE(child<QSpinBox>(view, "yearSpinBox")->isVisible());
  QTest::mouseClick(child<QPushButton>(view, "exitPushButton"), Qt::LeftButton);
  EXPECT_TRUE(ctx.thoat);
}

}  // namespace
}  // namespace th::shell
