// The view of the output dialogs: captions, access keys, and that its widgets
// reach the model.
#include <QDialog>
#include <QLabel>
#include <QPushButton>
#include <QRadioButton>
#include <QTest>

#include <gtest/gtest.h>

#include <filesystem>

#include <unistd.h>

#include "output/output_dialog.h"
#include "output/output_dialog_view.h"
#include "platform/ui/scripted_ui.h"

namespace th::output {
namespace {

namespace fs = std::filesystem;

// Opens the dialog of each output model built over a scratch table and checks it through its
// widgets, found by object name. The fixture supplies what the model factories take: a session
// context, a scripted UI and a table file, which needs its directory created first. Two tests read
// titles and captions that come from the model; the one in between sends key and mouse events the
// other way and reads the result from the model. Each test declares its model before the view, so
// the view is destroyed first.
class OutputDialogView : public ::testing::Test {
 protected:
  OutputDialogView()
      : root_(fs::temp_directory_path() / ("th_output_view_test_" + std::to_string(getpid()))),
        ctx(files::Workspace(root_)) {
    fs::create_directories(root_);
    table_.emplace(std::move(dbf::Table::create(root_ / "Cot.dbf", {{"ten", 'C', 10, 0}})).value());
    // The A3 factory is given no heading, so the A3 test expects this text in headingLabel; the A4
    // test passes a heading of its own.
    ctx.tenbieuin = "Biểu 01A: In tổng hợp theo điều luật";
  }
  ~OutputDialogView() override { fs::remove_all(root_); }

  std::unique_ptr<QDialog> view_of(OutputDialog& model) {
    return output_dialog_view().make(model, nullptr);
  }
  template <class W>
  static W* child(QDialog& view, const char* name) {
    // findChild matches the type as well as the object name, so a renamed widget or one of another
    // class gives null and a failure that names it.
    auto* w = view.findChild<W*>(name);
    EXPECT_NE(w, nullptr) << name;
    return w;
  }

  fs::path root_;
  session::Context ctx;
  ui::ScriptedUi ui;
  std::optional<dbf::Table> table_;
};

TEST_F(OutputDialogView, A3ShowsCaptionsAccessKeysAndTooltips) {
  auto model = OutputDialog::in_a3_excel(ctx, ui, *table_, {}, "B1A_DL", "DieuLuat", "01A");
  auto view = view_of(model);
  ASSERT_TRUE(view);
  EXPECT_EQ(view->windowTitle(), "Xem/In biểu cỡ A3");
  EXPECT_EQ(child<QLabel>(*view, "promptLabel")->text(), "Chọn điều khiển:");
  EXPECT_EQ(child<QLabel>(*view, "headingLabel")->text(), "Biểu 01A: In tổng hợp theo điều luật");
  auto* preview = child<QRadioButton>(*view, "previewRadioButton");
  // The ampersand marks the access key, here Alt+H, and is part of the text that is compared.
  EXPECT_EQ(preview->text(), "&Hãy cho xem");
  EXPECT_TRUE(preview->isChecked());
  EXPECT_EQ(child<QRadioButton>(*view, "printRadioButton")->text(), "Điều &khiển in");
  EXPECT_EQ(child<QRadioButton>(*view, "exportRadioButton")->text(), "&Tạo tệp excel");
  auto* accept = child<QPushButton>(*view, "acceptPushButton");
  EXPECT_EQ(accept->text(), "&1. Chấp nhận");
  EXPECT_EQ(accept->toolTip(), "Nhận lựa chọn");
  auto* leave = child<QPushButton>(*view, "leavePushButton");
  EXPECT_EQ(leave->text(), "&0. Thoát");
  EXPECT_EQ(leave->toolTip(), "Thoát khỏi chức năng này");
}

TEST_F(OutputDialogView, OptionsAndButtonsReachTheModel) {
  auto model = OutputDialog::in_a3_excel(ctx, ui, *table_, {}, "B1A_DL", "DieuLuat", "01A");
  auto view = view_of(model);
  ASSERT_TRUE(view);
  view->show();
  ASSERT_TRUE(QTest::qWaitForWindowExposed(view.get()));
  view->activateWindow();
  // Access keys are handled by the active window, so the key press below must wait for activation.
  ASSERT_TRUE(QTest::qWaitForWindowActive(view.get()));
  // The access key clicks its option after a short animation.
  QTest::keyClick(view.get(), Qt::Key_T, Qt::AltModifier);
  // qWaitFor keeps processing events until the option changes or the wait times out; an immediate
  // check would still see the old selection.
  EXPECT_TRUE(QTest::qWaitFor([&] { return model.selected() == OutputAction::Export; }));
  child<QRadioButton>(*view, "printRadioButton")->click();
  EXPECT_EQ(model.selected(), OutputAction::Print);
  // Choosing an option only changes the selection; it is the leave button that closes model and
  // view.
  EXPECT_FALSE(model.closed());
  QTest::mouseClick(child<QPushButton>(*view, "leavePushButton"), Qt::LeftButton);
  EXPECT_TRUE(model.closed());
  EXPECT_FALSE(view->isVisible());
}

TEST_F(OutputDialogView, A4ExportHasNoAccessKey_PreviewPrintHasNoExport) {
  auto a4 = OutputDialog::xem_in_a4_excel(ctx, ui, *table_, {}, "B1C_Chung", "Biểu 1C");
  auto view = view_of(a4);
  ASSERT_TRUE(view);
  EXPECT_EQ(view->windowTitle(), "Xem/In biểu A4");
  EXPECT_EQ(child<QLabel>(*view, "headingLabel")->text(), "Biểu 1C");
  EXPECT_EQ(child<QRadioButton>(*view, "exportRadioButton")->text(), "Tạo tệp excel");

  auto preview_print = OutputDialog::frm_xem_in(ctx, ui, *table_, {}, "rptTBaoLoi", "  ");
  auto view2 = view_of(preview_print);
  ASSERT_TRUE(view2);
  EXPECT_EQ(view2->windowTitle(), "Xem/In biểu");
  // Calls findChild directly because child() would report the expected absence as a failure.
  EXPECT_EQ(view2->findChild<QRadioButton*>("exportRadioButton"), nullptr);
}

}  // namespace
}  // namespace th::output
