// The focus mark of QtFocusStyle: a control with the focus shows a frame of
// the highlight colour, which the default button without the focus lacks.
#include <QApplication>
#include <QDialog>
#include <QHBoxLayout>
#include <QImage>
#include <QPushButton>
#include <QRadioButton>
#include <QTest>
#include <memory>

#include <gtest/gtest.h>

#include "platform/ui/qt_focus_style.h"

namespace th::ui {
namespace {

// Pixels of w drawn in exactly the highlight colour.
int highlight_pixels(QWidget& w) {
  const QImage image = w.grab().toImage();
  const QRgb mark = w.palette().color(QPalette::Active, QPalette::Highlight).rgb();
  int n = 0;
  for (int y = 0; y < image.height(); ++y)
    for (int x = 0; x < image.width(); ++x) n += image.pixel(x, y) == mark ? 1 : 0;
  return n;
}

TEST(QtFocusStyle, TheControlWithTheFocusIsMarkedAndTheDefaultButtonIsNot) {
  auto style = std::make_unique<QtFocusStyle>();
  QDialog dialog;
  auto* layout = new QHBoxLayout(&dialog);
  auto* fallback = new QPushButton(QStringLiteral("&1. Chấp nhận"), &dialog);
  auto* other = new QPushButton(QStringLiteral("&0. Thoát"), &dialog);
  auto* option = new QRadioButton(QStringLiteral("&Hãy cho xem"), &dialog);
  for (QWidget* w : std::initializer_list<QWidget*>{fallback, other, option}) {
    w->setStyle(style.get());
    layout->addWidget(w);
  }
  fallback->setDefault(true);
  dialog.show();
  ASSERT_TRUE(QTest::qWaitForWindowExposed(&dialog));
  dialog.activateWindow();
  ASSERT_TRUE(QTest::qWaitForWindowActive(&dialog));

  option->setFocus();
  EXPECT_GT(highlight_pixels(*option), 0) << "an option with the focus, before any key";
  EXPECT_EQ(highlight_pixels(*other), 0);
  const int unfocused_default = highlight_pixels(*fallback);
  other->setFocus();
  EXPECT_GT(highlight_pixels(*other), unfocused_default)
      << "a focused button shows more than the frame of the default one";
  fallback->setFocus();
  EXPECT_GT(highlight_pixels(*fallback), unfocused_default);
}

}  // namespace
}  // namespace th::ui
