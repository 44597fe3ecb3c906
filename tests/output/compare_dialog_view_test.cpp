// The view of the comparison's dialog: the kinds as options, a box per
// figure column, and what the keys tell the model.
#include <QCheckBox>
#include <QDir>
#include <QPushButton>
#include <QRadioButton>
#include <QTest>

#include <gtest/gtest.h>

#include "output/compare_dialog_model.h"
#include "output/compare_dialog_view.h"
#include "platform/ui/scripted_ui.h"

namespace th::output {
namespace {

// Each key has to travel from the widget to the model: Alt+V picks the unit kind, Space toggles
// the focused box and Alt+1 closes with agreement. The results are read from the model, not from
// the widgets.
TEST(CompareDialogView, KindsAndColumnsReachTheModel_Alt1Agrees) {
  ui::ScriptedUi ui;
  CompareDialogModel model(19, ui);
  auto view = compare_dialog_view().make(model, nullptr);
  view->show();
  ASSERT_TRUE(QTest::qWaitForWindowExposed(view.get()));
  // Qt fires shortcuts in the active window, so the Alt keys below could be lost if the test went
  // on before activation.
  view->activateWindow();
  ASSERT_TRUE(QTest::qWaitForWindowActive(view.get()));
  EXPECT_EQ(view->findChildren<QCheckBox*>().size(), 19);
  auto* unit = view->findChild<QRadioButton*>(
      QString("kind%1RadioButton").arg(static_cast<int>(TotalKind::Unit)));
  ASSERT_NE(unit, nullptr);
  QTest::keyClick(view.get(), Qt::Key_V, Qt::AltModifier);
  EXPECT_TRUE(QTest::qWaitFor([&] { return model.kind() == TotalKind::Unit; }));
  auto* sixth = view->findChild<QCheckBox*>("column6CheckBox");
  auto* twelfth = view->findChild<QCheckBox*>("column12CheckBox");
  ASSERT_TRUE(sixth && twelfth);
  sixth->setFocus();
  QTest::keyClick(sixth, Qt::Key_Space);
  twelfth->setFocus();
  QTest::keyClick(twelfth, Qt::Key_Space);
  // Space clears column 6 and ticks column 12, so ending with 1 to 5 and 12 also shows that
  // columns 1 to 6 were ticked before.
  EXPECT_EQ(model.choice().columns, (std::vector<int>{1, 2, 3, 4, 5, 12}));
  // The picture is taken before Alt+1 closes the dialog, and only when TH_SHOT_DIR is set.
  if (const QByteArray dir = qgetenv("TH_SHOT_DIR"); !dir.isEmpty())
    view->grab().save(QDir(QString::fromLocal8Bit(dir)).filePath("frm_sosanh.png"));
  QTest::keyClick(view.get(), Qt::Key_1, Qt::AltModifier);
  EXPECT_TRUE(QTest::qWaitFor([&] { return model.closed(); }));
  EXPECT_TRUE(model.agreed());
}

}  // namespace
}  // namespace th::output
