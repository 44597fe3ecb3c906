// The view of the consolidation's list: one row per file, a box only where a
// file can be appended, the space bar and the digit keys reaching the model.
#include <QCheckBox>
#include <QDir>
#include <QPushButton>
#include <QTableWidget>
#include <QTest>

#include <gtest/gtest.h>

#include "entry/consolidate.h"
#include "entry/consolidate_view.h"

namespace th::entry {
namespace {

std::vector<FolderFile> folder() {
  std::vector<FolderFile> files(3);
  files[0].name = "H01A0609.F06";
  files[0].parts = DataFileName{"H", "01A", "06", "09", "06"};
  files[0].office_name = "Korvanta huyện Sáu";
  files[0].current_period = true;
  files[0].records = 120;
  files[0].known = 2;
  files[0].outcome = Outcome::Append;
  // The second file shares everything with the first except name and office, so both can be
  // appended.
  files[1] = files[0];
  files[1].name = "H01A0609.F07";
  files[1].parts->office = "07";
  files[2].name = "ghichu.txt";
  // With a reason and no Append outcome, this file gets a row but no box.
  files[2].reason = "tên tệp không theo quy tắc đặt tên tệp dữ liệu";
  return files;
}

TEST(ConsolidateView, ABoxPerAppendableFile_SpaceLeavesOneOut_Alt1Agrees) {
  ConsolidateModel model(folder());
  auto view = consolidate_view().make(model, nullptr);
  view->show();
  ASSERT_TRUE(QTest::qWaitForWindowExposed(view.get()));
  // The key steps below need an active window: focus and the Alt shortcuts work only there.
  view->activateWindow();
  ASSERT_TRUE(QTest::qWaitForWindowActive(view.get()));
  auto* table = view->findChild<QTableWidget*>("filesTableWidget");
  ASSERT_NE(table, nullptr);
  ASSERT_EQ(table->rowCount(), 3);
  EXPECT_TRUE(table->item(0, 0)->flags() & Qt::ItemIsUserCheckable);
  EXPECT_FALSE(table->item(2, 0)->flags() & Qt::ItemIsUserCheckable);
  // The 2 comes from known in the first file and shows that the row tells of records already
  // stored.
  EXPECT_NE(table->item(0, 2)->text().indexOf(QString::fromUtf8("2 đã có trong tệp dữ liệu")), -1);

  table->setFocus();
  // Space acts on the current cell, so the second file must be made current in the box column
  // first.
  table->setCurrentCell(1, 0);
  QTest::keyClick(table, Qt::Key_Space);
  EXPECT_TRUE(model.files()[0].included);
  EXPECT_FALSE(model.files()[1].included);
  // Two files could be appended and one was left out, which leaves one.
  EXPECT_EQ(accepted(model.files()).size(), 1u);

  // The picture is saved only when TH_SHOT_DIR is set, and before Alt+1 closes the view.
  if (const QByteArray dir = qgetenv("TH_SHOT_DIR"); !dir.isEmpty())
    view->grab().save(QDir(QString::fromLocal8Bit(dir)).filePath("bosung_nhieutep.png"));
  QTest::keyClick(view.get(), Qt::Key_1, Qt::AltModifier);
  // The access key clicks its button with a short delay, so the model is polled rather than read
  // at once.
  EXPECT_TRUE(QTest::qWaitFor([&] { return model.closed(); }));
  EXPECT_TRUE(model.agreed());
}

TEST(ConsolidateView, EscapeAppendsNothing) {
  ConsolidateModel model(folder());
  auto view = consolidate_view().make(model, nullptr);
  view->show();
  ASSERT_TRUE(QTest::qWaitForWindowExposed(view.get()));
  QTest::keyClick(view.get(), Qt::Key_Escape);
  // Escape is handled within keyClick itself, so no wait is needed here.
  EXPECT_TRUE(model.closed());
  EXPECT_FALSE(model.agreed());
}

}  // namespace
}  // namespace th::entry
