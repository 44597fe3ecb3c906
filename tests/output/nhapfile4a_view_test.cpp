// The view of the 4A import question: caption, label, the two buttons and
// what each tells the model.
#include <QDialog>
#include <QLabel>
#include <QPushButton>
#include <QTest>

#include <gtest/gtest.h>

#include "output/nhapfile4a_model.h"
#include "output/nhapfile4a_view.h"

namespace th::output {
namespace {

TEST(Nhapfile4aView, ShowsTheQuestionAndTheStateOfThe4AFile) {
  Nhapfile4aModel model("(Nếu muốn nhập tệp khác vào để thay tệp biểu 4A Huyện đang có trong máy)");
  auto view = nhapfile4a_view().make(model, nullptr);
  EXPECT_EQ(view->windowTitle(), "Có nhập file số liệu biểu 4A-Xét xử sơ thẩm vào không?");
  auto* label = view->findChild<QLabel*>("stateLabel");
  // Children are found by object name, so renaming one in the view ends the test here, before the
  // pointer is used.
  ASSERT_NE(label, nullptr);
  EXPECT_EQ(label->text().toStdString(), model.label());
  auto* import = view->findChild<QPushButton*>("importPushButton");
  auto* skip = view->findChild<QPushButton*>("skipPushButton");
  ASSERT_TRUE(import && skip);
  // The ampersand marks the shortcut key, so the digit itself works with Alt.
  EXPECT_EQ(import->text(), "&1. Có nhập");
  EXPECT_EQ(skip->text(), "&0. Không nhập");
}

TEST(Nhapfile4aView, ImportAndSkipAndEscapeReachTheModel) {
  struct Case {
    const char* what;
    std::function<void(QDialog&)> act;
    bool imported;
  };
  // Escape must count as not importing, the same as the second button.
  const std::vector<Case> cases{
      {"1. Có nhập", [](QDialog& v) { v.findChild<QPushButton*>("importPushButton")->click(); },
       true},
      {"0. Không nhập", [](QDialog& v) { v.findChild<QPushButton*>("skipPushButton")->click(); },
       false},
      {"Escape", [](QDialog& v) { QTest::keyClick(&v, Qt::Key_Escape); }, false},
  };
  for (const auto& c : cases) {
    // A new model for each case, since an answered one stays closed. It is declared before the
    // view, so it outlives the view made from it.
    Nhapfile4aModel model("label");
    auto view = nhapfile4a_view().make(model, nullptr);
    // The view has to be visible first; otherwise the last check would hold even if the action had
    // not closed it.
    view->show();
    c.act(*view);
    // Both sides are checked: the model has its answer and the window is gone.
    EXPECT_TRUE(model.closed()) << c.what;
    EXPECT_EQ(model.import_chosen(), c.imported) << c.what;
    EXPECT_FALSE(view->isVisible()) << c.what;
  }
}

}  // namespace
}  // namespace th::output
