/*
 * Drives the lookup dialog through real key and mouse events and checks what the user sees and
 * what the choice leaves behind. Most tests build a Lookup, which shows the dialog over three
 * fixed rows; input goes to its tree view, and the chosen code is then read from ctx.tdma. The
 * placement test builds its own dialog instead, because it needs a parent window with a focused
 * box.
 */
#include "entry/tracuu_view.h"

#include <gtest/gtest.h>
#include <QAbstractItemModelTester>
#include <QDialog>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QTest>
#include <QTreeView>
#include <QVBoxLayout>

#include "platform/text/tcvn3.h"

namespace th::entry {
namespace {

// Members are destroyed in reverse order: the tester goes before the view whose item model it
// watches, and the view before the model and context it was made from.
struct Lookup {
  session::Context ctx{files::Workspace("/nonexistent")};
  TracuuModel model{ctx, LookupRows({{"2", text::tcvn3("Điều hai")},
                                     {"9", text::tcvn3("Điều chín")},
                                     {"93", text::tcvn3("Tội giết người")}})};
  std::unique_ptr<QDialog> view;
  QTreeView* list = nullptr;
  std::unique_ptr<QAbstractItemModelTester> tester;
  Lookup() {
    view = tracuu_view().make(model, nullptr);
    view->show();
    // A constructor cannot use the ASSERT macros, so a window that never appears ends the test by
    // an exception.
    if (!QTest::qWaitForWindowExposed(view.get())) throw std::runtime_error("not shown");
    list = view->findChild<QTreeView*>(QStringLiteral("codeTreeView"));
    if (list) tester = std::make_unique<QAbstractItemModelTester>(list->model());
  }
  QString text(int row, int column) const {
    return list->model()->index(row, column).data().toString();
  }
};

TEST(TracuuView, TitleTwoColumnsSizedByTheFontRowsInTheCallersOrder) {
  Lookup l;
  EXPECT_EQ(l.view->windowTitle(), QStringLiteral("Tra cứu mã "));
  EXPECT_TRUE(l.view->windowFlags() & Qt::WindowStaysOnTopHint);
  ASSERT_NE(l.list, nullptr);
  // One to five, as 100 and 500 pixels at the usual font, at any font size.
  const int chars = l.list->fontMetrics().averageCharWidth();
  // With an average character width of 7 pixels the columns are 112 and 560 wide.
  EXPECT_EQ(l.list->columnWidth(0), 16 * chars);
  EXPECT_EQ(l.list->columnWidth(1), 80 * chars);
  ASSERT_EQ(l.list->model()->rowCount(), 3);
  EXPECT_EQ(l.text(2, 0), QStringLiteral("93"));
  EXPECT_EQ(l.text(2, 1), QStringLiteral("Tội giết người"));
  EXPECT_EQ(l.list->currentIndex().row(), 0);
}

TEST(TracuuView, TypingTheStartOfACodeGoesToItsRow) {
  Lookup l;
  l.list->setFocus();
  // The view joins keys typed in quick succession into one search: "9" alone stops at row 1, and
  // "93" moves on to row 2.
  QTest::keyClicks(l.list, QStringLiteral("93"));
  EXPECT_EQ(l.list->currentIndex().row(), 2);
  QTest::keyClick(l.list, Qt::Key_Return);
  EXPECT_EQ(l.ctx.tdma, "93");
}

// Over the entry dialog the lookup opens under the box whose code it looks
// up, leaving the box and the line of the notice beside it in sight.
TEST(TracuuView, OpensUnderTheBoxInFocusOfTheDialogBelow) {
  QDialog entry;
  auto* layout = new QVBoxLayout(&entry);
  auto* box = new QLineEdit(&entry);
  layout->addWidget(new QLabel(QStringLiteral("Cập nhật biểu 01A"), &entry));
  layout->addWidget(box);
  // The stretch takes the spare height, keeping the box near the top with room beneath it.
  layout->addStretch();
  entry.resize(600, 400);
  entry.show();
  ASSERT_TRUE(QTest::qWaitForWindowExposed(&entry));
  box->setFocus();
  session::Context ctx{files::Workspace("/nonexistent")};
  TracuuModel model{ctx, LookupRows({{"93", text::tcvn3("Tội giết người")}})};
  auto view = tracuu_view().make(model, &entry);
  view->show();
  ASSERT_TRUE(QTest::qWaitForWindowExposed(view.get()));
  const QRect under = view->frameGeometry();
  // A gap below the box is allowed, but the left edges must match exactly, both in screen
  // coordinates.
  EXPECT_GE(under.top(), box->mapToGlobal(QPoint(0, box->height())).y());
  EXPECT_EQ(under.left(), box->mapToGlobal(QPoint(0, 0)).x());
}

TEST(TracuuView, EnterChoosesTheCurrentRow) {
  Lookup l;
  l.list->setFocus();
  // Row 0 is current at the start, so one Down reaches code "9".
  QTest::keyClick(l.list, Qt::Key_Down);
  QTest::keyClick(l.list, Qt::Key_Return);
  EXPECT_EQ(l.ctx.tdma, "9");
  EXPECT_EQ(l.view->result(), QDialog::Accepted);
  EXPECT_FALSE(l.view->isVisible());
}

TEST(TracuuView, DoubleClickChoosesTheRow) {
  Lookup l;
  // visualRect gives viewport coordinates, so the clicks go to the viewport and not to the view
  // itself.
  const QRect r = l.list->visualRect(l.list->model()->index(2, 0));
  // A double click is a click and then the second press.
  QTest::mouseClick(l.list->viewport(), Qt::LeftButton, {}, r.center());
  QTest::mouseDClick(l.list->viewport(), Qt::LeftButton, {}, r.center());
  EXPECT_EQ(l.ctx.tdma, "93");
  EXPECT_FALSE(l.view->isVisible());
}

TEST(TracuuView, ClosingWithoutAChoiceLeavesTDmaEmpty) {
  Lookup l;
  l.view->close();
  EXPECT_EQ(l.ctx.tdma, "");
  EXPECT_FALSE(l.model.chosen());
}

}  // namespace
}  // namespace th::entry
