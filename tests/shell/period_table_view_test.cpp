/*
 * Checks the Qt view of the period table against its model. Mouse clicks, typed keys and Alt
 * shortcuts go in through the widgets, and the results are read from the widgets and from the
 * model, so the wiring in both directions is covered.
 */
#include "shell/period_table_view.h"

#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTest>

#include <gtest/gtest.h>

#include "platform/ui/scripted_ui.h"
#include "session/demo_workspace_fixture.h"

namespace th::shell {
namespace {

template <class W>
W* child(QWidget& view, const char* name) {
  // findChild gives null when no child has both this object name and this type; the exception then
  // names the widget in place of a null dereference.
  auto* w = view.findChild<W*>(QString::fromLatin1(name));
  if (!w) throw std::runtime_error(std::string("no widget ") + name);
  return w;
}

TEST(PeriodTableView, TheButtonsMoveThePeriodShownAndTypingWritesIt) {
  testing::DemoWorkspace ws;
  // start_program is not run here, so the working copy that it would make from the template is put
  // in place by hand.
  std::filesystem::copy_file(ws.host(session::Paths{}.tepkythongkemau),
                             ws.root() / "K362_09/data/KyThongKe.dbf");
  auto ctx = ws.context();
  ui::ScriptedUi ui;
  PeriodTableModel model(ctx, ui);
  auto view = period_table_view().make(model, nullptr);
  view->show();
  ASSERT_TRUE(QTest::qWaitForWindowExposed(view.get()));
  // hasFocus holds only in the active window, so the focus checks below depend on this.
  view->activateWindow();
  ASSERT_TRUE(QTest::qWaitForWindowActive(view.get()));

  auto* month = child<QLineEdit>(*view, "kyThangLineEdit");
  auto* next = child<QPushButton>(*view, "nextPushButton");
  EXPECT_TRUE(month->hasFocus());
  const QString first = month->text();
  QTest::mouseClick(next, Qt::LeftButton);
  EXPECT_NE(month->text(), first);
  EXPECT_TRUE(month->hasFocus()) << "back in the Ky_Thang box after a move";

  auto* to_month = child<QLineEdit>(*view, "denThangLineEdit");
  to_month->setFocus();
  // With the old text selected, the typed "07" replaces it.
  to_month->selectAll();
  QTest::keyClicks(to_month, "07");
  EXPECT_EQ(text::trim(model.box_text(PeriodTableModel::DenThang)), "07");
  QTest::keyClick(to_month, Qt::Key_Tab);
  EXPECT_TRUE(child<QPushButton>(*view, "saveExitPushButton")->hasFocus());

  // A button's key clicks it after a short animation.
  for (int i = 0; i < 10 && model.editable(); ++i) {
    // The loop stops as soon as the empty position is reached, so it does not depend on how many
    // periods the template holds, up to ten.
    QTest::keyClick(view.get(), Qt::Key_Right, Qt::AltModifier);
    QTest::qWait(200);
  }
  ASSERT_FALSE(model.editable()) << "Alt+Right is \">\"";
  EXPECT_TRUE(month->hasFocus());
  QTest::keyClicks(month, "9");
  EXPECT_TRUE(month->text().isEmpty()) << "nothing to edit past the last period";
  EXPECT_EQ(child<QLabel>(*view, "statusLabel")->text(),
            QString::fromUtf8(PeriodTableModel::kNotKept))
      << "and the dialog says so";
  QTest::keyClick(view.get(), Qt::Key_Left, Qt::AltModifier);
  QTest::qWait(200);
  EXPECT_FALSE(month->text().isEmpty()) << "Alt+Left is \"<\"";
  EXPECT_TRUE(child<QLabel>(*view, "statusLabel")->text().isEmpty());

  QTest::mouseClick(child<QPushButton>(*view, "saveExitPushButton"), Qt::LeftButton);
  EXPECT_TRUE(model.closed());
  EXPECT_FALSE(view->isVisible());
}

}  // namespace
}  // namespace th::shell
