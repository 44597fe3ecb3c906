// The progress dialog of long work: hidden during the first half second,
// then modal with the step, the records done of all and a working cancel.
#include "platform/ui/qt_progress.h"

#include <QLabel>
#include <QPushButton>
#include <QTest>

#include <gtest/gtest.h>

namespace th::ui {
namespace {

// The steps depend on real time: the first call comes before kShowAfterMs has passed, the second
// after it.
TEST(QtProgressView, AppearsAfterHalfASecondAndItsButtonCancels) {
  QWidget window;
  window.resize(800, 600);
  window.show();
  // Held by pointer so that the test can end the work with reset() and look at the window
  // afterwards.
  auto progress = std::make_unique<QtProgress>(&window, "Biểu 01A: In tổng hợp theo điều luật");
  EXPECT_TRUE(progress->advance("Cộng số liệu", 1000, 1000000));
  EXPECT_FALSE(window.findChild<QProgressDialog*>("progressDialog")) << "not for short work";

  QTest::qWait(QtProgress::kShowAfterMs + 50);
  EXPECT_TRUE(progress->advance("Cộng số liệu", 250000, 1000000));
  auto* dialog = window.findChild<QProgressDialog*>("progressDialog");
  ASSERT_TRUE(dialog);
  EXPECT_TRUE(dialog->isVisible());
  EXPECT_TRUE(dialog->isModal());
  EXPECT_EQ(dialog->windowTitle(), QString("Biểu 01A: In tổng hợp theo điều luật"));
  const auto* label = dialog->findChild<QLabel*>();
  ASSERT_TRUE(label);
  EXPECT_EQ(label->text(), QString("Cộng số liệu\n250 000 / 1 000 000 bản ghi"));
  // A quarter of the records stands at 250, so the bar counts in thousandths, not in records.
  EXPECT_EQ(dialog->value(), 250);

  auto* cancel = dialog->findChild<QPushButton*>();
  ASSERT_TRUE(cancel);
  EXPECT_EQ(cancel->text(), QString("Hủy bỏ"));
  QTest::mouseClick(cancel, Qt::LeftButton);
  QTest::qWait(QtProgress::kEventsEveryMs + 10);
  // The cancel reaches the work as the result of its next advance(), which it has to check to
  // stop.
  EXPECT_FALSE(progress->advance("Cộng số liệu", 260000, 1000000));
  progress.reset();
  // No events run between reset() and this search, so a dialog merely scheduled for deletion would
  // still be found.
  EXPECT_FALSE(window.findChild<QProgressDialog*>("progressDialog")) << "gone with the work";
}

}  // namespace
}  // namespace th::ui
