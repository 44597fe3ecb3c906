// The view of the exchange check: its text, the two buttons with their
// digit access keys, and what each key tells the model.
#include <QDialog>
#include <QLabel>
#include <QPushButton>
#include <QTest>

#include <gtest/gtest.h>

#include "entry/exchange_check.h"
#include "entry/exchange_check_view.h"

namespace th::entry {
namespace {

TEST(ExchangeCheckView, ShowsTheCheckAndTheButtonsWithTheirDigits) {
  ExchangeConfirmModel model("Bổ sung vào tệp H01A0609.F05 từ tệp H01A0609.F07:\nĐồng ý bổ sung?");
  auto view = exchange_check_view().make(model, nullptr);
  auto* label = view->findChild<QLabel*>("checkLabel");
  ASSERT_NE(label, nullptr);
  EXPECT_EQ(label->text().toStdString(), model.text());
  auto* agree = view->findChild<QPushButton*>("agreePushButton");
  auto* leave = view->findChild<QPushButton*>("exitPushButton");
  ASSERT_TRUE(agree && leave);
  EXPECT_EQ(agree->text(), "&1. Đồng ý");
  EXPECT_EQ(leave->text(), "&0. Thoát");
}

TEST(ExchangeCheckView, TheDigitKeysAndEscapeReachTheModel) {
  struct Case {
    const char* what;
    Qt::Key key;
    Qt::KeyboardModifiers modifiers;
    bool agreed;
  };
  const Case cases[] = {
      {"Alt+1", Qt::Key_1, Qt::AltModifier, true},
      {"Alt+0", Qt::Key_0, Qt::AltModifier, false},
      {"Escape", Qt::Key_Escape, Qt::NoModifier, false},
  };
  for (const auto& c : cases) {
    ExchangeConfirmModel model("text");
    auto view = exchange_check_view().make(model, nullptr);
    view->show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(view.get()));
    view->activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(view.get()));
    QTest::keyClick(view.get(), c.key, c.modifiers);
    // An access key clicks its button a moment later, as a click is shown.
    EXPECT_TRUE(QTest::qWaitFor([&] { return model.closed(); })) << c.what;
    EXPECT_EQ(model.agreed(), c.agreed) << c.what;
  }
}

}  // namespace
}  // namespace th::entry
