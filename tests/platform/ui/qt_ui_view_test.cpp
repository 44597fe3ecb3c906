/*
 * Drives QtUi on a real main window and reads the result back from the widgets, as a person would
 * see it. The fixture builds the Ui over its window, so a call on ui_ is checked through window_
 * or through a dialog that the call opens. Modal calls block until their dialog closes, so
 * whatever inspects or closes the dialog, a ModalAnswer or a timer, must be set up before the
 * call. Menu commands run later from the event loop, so tests must process events before they look
 * at dispatched_. Tests that send keys or rely on focus first show and activate the window.
 */
#include <QAction>
#include <QApplication>
#include <QDialog>
#include <QFile>
#include <QFileDialog>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QMenuBar>
#include <QMessageBox>
#include <QPushButton>
#include <QRegularExpression>
#include <QScreen>
#include <QScrollBar>
#include <QStatusBar>
#include <QTableWidget>
#include <QTemporaryDir>
#include <QTest>
#include <QTextBrowser>
#include <QTimer>
#include <QTreeView>
#include <QVBoxLayout>
#include <filesystem>
#include <fstream>
#include <functional>
#include <stdexcept>

#include <gtest/gtest.h>

#include "gui/modal_answer.h"
#include "platform/ui/qt_background.h"
#include "platform/ui/qt_help_window.h"
#include "platform/ui/qt_main_window.h"
#include "platform/ui/qt_menu_bar.h"
#include "platform/ui/qt_ui.h"
#include "platform/ui/qt_view_table.h"
#include "platform/ui/qt_wait_notice.h"

namespace th::ui {
namespace {

using test::ModalAnswer;

// The texts of a menu's actions, as Qt shows them.
QStringList captions(const QList<QAction*>& actions) {
  // A separator has no text of its own, so it is listed as a dash; that way a comparison also
  // checks where it stands.
  QStringList out;
  for (const QAction* action : actions) out << (action->isSeparator() ? "—" : action->text());
  return out;
}

// A form-family bar in small: a command pad, a pad with a separator, a
// submenu of "4.1." items and a disabled item, and the leaving pad.
MenuBar sample_bar() {
  // The tests reach entries by position, and a separator takes one: the joint report is
  // actions()[2] of the second pad, behind the separator at 1. Reordering entries here changes
  // what those tests trigger.
  MenuEntry totals{"2. In kết quả tổng hợp", {}, {}};
  totals.items = {
      {"1. In tổng hợp theo điều luật", "totals_article", {}},
      MenuEntry::line(),
      {"4. In báo cáo liên ngành",
       {},
       {{"4.1. Phần IA: Liên ngành Korvanta-CQĐT", "ia", {}},
        {"4.2. Phần IIIA: Liên ngành CQĐT-Korvanta-TA", "iiia", {}}}},
  };
  MenuEntry rules{"3. Công thức kiểm tra biểu", {}, {}};
  rules.items = {{"2. Quan hệ biểu 1A & 1B", "relation", {}, false, false}};
  return MenuBar{
      "main01ab",
      {{"1. Chọn: Đơt TK - Mẫu biểu", "select", {}}, totals, rules, {"0. Thoát", "leave", {}}}};
}

// A dialog model and its view, in the view table the way the program builds it.
struct ChoiceModel : DialogModel {
  // The last test gives this same name to a model of another type, so the two strings must stay
  // equal.
  std::string dialog_name() const override { return "test_choice"; }
  bool shown = false;
  bool with_grid = false;  // a view with a grid, which keeps its size free
};
// A model type that the fixture registers no view for; its name can be set freely, even to that of
// a model that has one.
struct OtherModel : DialogModel {
  std::string name;
  std::string dialog_name() const override { return name; }
};
class ChoiceView : public QDialog {
 public:
  // Takes the model by reference and marks it as shown, so a test can tell that the view was built
  // over its own model object and not over a copy. The object name identifies the view among other
  // dialogs.
  ChoiceView(ChoiceModel& model, QWidget* parent) : QDialog(parent) {
    setObjectName("choiceDialog");
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(new QPushButton(QStringLiteral("&0. Thoát"), this));
    if (model.with_grid) layout->addWidget(new QTableWidget(3, 3, this));
    model.shown = true;
  }
};

// The declaration order matters: ui_ is constructed from window_, so window_ must come first, and
// it is then destroyed last.
class QtUiTest : public ::testing::Test {
 protected:
  // ChoiceModel is the one model type given a view here; a model of another type takes the path of
  // the missing view.
  QtUiTest() : ui_(window_, {view_of<ChoiceView, ChoiceModel>()}) { window_.resize(900, 600); }

  void show_window() {
    window_.show();
    window_.activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(&window_));
  }

  // Processes events until done() holds or a generous deadline passes.
  static bool wait_until(const std::function<bool()>& done) {
    // At most 500 rounds of 10 ms, about five seconds. Each wait runs the event loop, so timers
    // and queued commands proceed; the condition is asked once more at the end, so a change in the
    // last round counts.
    for (int i = 0; i < 500 && !done(); ++i) QTest::qWait(10);
    return done();
  }

  QtMainWindow window_;
  QtUi ui_;
  std::vector<std::string> dispatched_;
  // The usual command handler: it notes the command, so a test can check which ones ran and in
  // what order.
  std::function<void(const std::string&)> record_ = [this](const std::string& command) {
    dispatched_.push_back(command);
  };
};

TEST(AccessKeyCaption, MarksTheDigitThatOpensTheEntry) {
  const struct {
    const char* text;
    const char* caption;
  } cases[] = {
      {"1. Cập nhật dữ liệu", "&1. Cập nhật dữ liệu"},
      {"0. Thoát", "&0. Thoát"},
      {"4.1. Phần IA: Liên ngành Korvanta-CQĐT", "4.&1. Phần IA: Liên ngành Korvanta-CQĐT"},
      {"4.2. Phần IIIA", "4.&2. Phần IIIA"},
      {"2. Quan hệ biểu 1A & 1B", "&2. Quan hệ biểu 1A && 1B"},
      {"Hướng dẫn", "Hướng dẫn"},
      {"", ""},
  };
  // The mark goes before the last part of the leading number. "4.1." and "4.2." in one submenu
  // share the 4, so the second digit has to tell them apart. An ampersand that belongs to the text
  // is doubled, because Qt would take a single one for a mark. Text without a leading number gets
  // no mark.
  for (const auto& c : cases)
    EXPECT_EQ(access_key_caption(c.text), QString::fromUtf8(c.caption)) << c.text;
}

TEST_F(QtUiTest, MenuBar_ShowsPadsItemsSeparatorsSubmenusAndDisabledEntries) {
  ui_.set_menu_bar(sample_bar(), record_);
  QMenuBar* bar = window_.menuBar();
  EXPECT_EQ(captions(bar->actions()),
            (QStringList{"&1. Chọn: Đơt TK - Mẫu biểu", "&2. In kết quả tổng hợp",
                         "&3. Công thức kiểm tra biểu", "&0. Thoát"}));
  EXPECT_EQ(bar->actions()[0]->menu(), nullptr) << "a command pad opens no popup";

  QMenu* totals = bar->actions()[1]->menu();
  ASSERT_NE(totals, nullptr);
  EXPECT_EQ(captions(totals->actions()),
            (QStringList{"&1. In tổng hợp theo điều luật", "—", "&4. In báo cáo liên ngành"}));
  QMenu* joint = totals->actions()[2]->menu();
  ASSERT_NE(joint, nullptr);
  EXPECT_EQ(captions(joint->actions()),
            (QStringList{"4.&1. Phần IA: Liên ngành Korvanta-CQĐT",
                         "4.&2. Phần IIIA: Liên ngành CQĐT-Korvanta-TA"}));

  QAction* relation = bar->actions()[2]->menu()->actions()[0];
  EXPECT_FALSE(relation->isEnabled());
  relation->trigger();
  // Commands are queued, so without this turn of the event loop the list would be empty even if
  // the disabled entry had dispatched something.
  QCoreApplication::processEvents();
  EXPECT_TRUE(dispatched_.empty()) << "a disabled entry runs nothing";
}

TEST_F(QtUiTest, MenuBar_DispatchRunsOnlyAfterTheActionHasReturned) {
  ui_.set_menu_bar(sample_bar(), record_);
  QMenu* joint = window_.menuBar()->actions()[1]->menu()->actions()[2]->menu();
  // trigger() emits its signal before it returns, so a list still empty right after it shows that
  // the handler was put off.
  joint->actions()[1]->trigger();
  EXPECT_TRUE(dispatched_.empty()) << "the command must not run inside the action's signal";
  QCoreApplication::processEvents();
  EXPECT_EQ(dispatched_, std::vector<std::string>{"iiia"});
}

TEST_F(QtUiTest, MenuBar_ACommandMayReplaceTheBarThatRanIt) {
  const MenuBar system{"main", {{"0. Kết thúc", "end", {}}}};
  // The handler swaps the bar while the command of the old bar is still running. This is why the
  // dispatch has to be detached from the action: the new bar may destroy it.
  ui_.set_menu_bar(sample_bar(), [&](const std::string& command) {
    dispatched_.push_back(command);
    ui_.set_menu_bar(system, record_);
  });
  window_.menuBar()->actions()[3]->trigger();
  QCoreApplication::processEvents();
  // Carries out the deletions requested with deleteLater() now, so the checks below run with the
  // old entries really gone and not just waiting to go.
  QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
  EXPECT_EQ(captions(window_.menuBar()->actions()), QStringList{"&0. Kết thúc"});
  // The new bar came with its own handler, record_, so "end" is noted without another swap.
  window_.menuBar()->actions()[0]->trigger();
  QCoreApplication::processEvents();
  EXPECT_EQ(dispatched_, (std::vector<std::string>{"leave", "end"}));

  ui_.clear_menu_bar();
  EXPECT_TRUE(window_.menuBar()->actions().isEmpty());
}

TEST_F(QtUiTest, MenuBar_AltDigitRunsACommandPadAndOpensAPadWithItems) {
  ui_.set_menu_bar(sample_bar(), record_);
  show_window();
  // The key is sent to the window and not to the bar, as when a person types with the focus
  // elsewhere. The command comes through the event loop, hence the wait.
  QTest::keyClick(&window_, Qt::Key_1, Qt::AltModifier);
  EXPECT_TRUE(wait_until([&] { return !dispatched_.empty(); }));
  EXPECT_EQ(dispatched_, std::vector<std::string>{"select"});

  QMenu* totals = window_.menuBar()->actions()[1]->menu();
  QTest::keyClick(&window_, Qt::Key_2, Qt::AltModifier);
  EXPECT_TRUE(wait_until([&] { return totals->isVisible(); }));
  // Within the open pad the item's digit chooses it.
  QTest::keyClick(totals, Qt::Key_1);
  // "select" is still in the list, so the item chosen in the pad is the second command.
  EXPECT_TRUE(wait_until([&] { return dispatched_.size() == 2; }));
  EXPECT_EQ(dispatched_.back(), "totals_article");
}

TEST_F(QtUiTest, MenuBar_AFaultInACommandIsShownAndTheMenuStays) {
  ui_.set_menu_bar(sample_bar(), [](const std::string&) {
    // Thrown from a handler that runs inside the event loop, where Qt expects no exception to
    // pass; it has to be caught around the command and turned into a box.
    throw std::runtime_error("Tệp hỏng: C:\\huyen\\B01A_09\\Data\\H01A0609.F05");
  });
  QString shown;
  QMessageBox::Icon icon = QMessageBox::NoIcon;
  ModalAnswer<QMessageBox> answer([&](QMessageBox* box) {
    shown = box->text();
    icon = box->icon();
  });
  window_.menuBar()->actions()[0]->trigger();
  EXPECT_TRUE(wait_until([&] { return answer.seen(); }));
  EXPECT_EQ(icon, QMessageBox::Critical);
  // The box names the command before the text of the exception, in the form "select: ...".
  EXPECT_TRUE(shown.contains("select: Tệp hỏng: C:\\huyen\\B01A_09\\Data\\H01A0609.F05"))
      << shown.toStdString();
  // The four pads of sample_bar() are still there, so the user can go on after the fault.
  EXPECT_EQ(window_.menuBar()->actions().size(), 4);
}

TEST_F(QtUiTest, StopBox_HasTheStopIconOneOkButtonAndItsTitle) {
  const struct {
    const char* title;
    QString shown_title;
  } cases[] = {{"Thông báo", "Thông báo"}, {"", QtMainWindow::default_title()}};
  for (const auto& c : cases) {
    ModalAnswer<QMessageBox> answer([&](QMessageBox* box) {
      EXPECT_EQ(box->icon(), QMessageBox::Critical);
      // Fatal for this callback, since the next check takes the first button of the list.
      ASSERT_EQ(box->buttons().size(), 1);
      EXPECT_EQ(box->standardButton(box->buttons()[0]), QMessageBox::Ok);
      EXPECT_EQ(box->windowTitle(), c.shown_title);
      EXPECT_EQ(box->text(), "Không thấy file hướng dẫn");
    });
    // With an empty title the box falls back on the default title of the main window, as the
    // second row expects.
    ui_.stop_box("Không thấy file hướng dẫn", c.title);
    EXPECT_TRUE(answer.seen()) << c.title;
  }
}

// A notice is no error: "Kết thúc copy!" and the like carry the information
// icon, titled with the program's name.
TEST_F(QtUiTest, NoticeBox_HasTheInformationIconAndTheProgramsName) {
  ModalAnswer<QMessageBox> answer([](QMessageBox* box) {
    EXPECT_EQ(box->icon(), QMessageBox::Information);
    EXPECT_EQ(box->buttons().size(), 1);
    EXPECT_EQ(box->windowTitle(), QStringLiteral("Tổng hợp thống kê"));
    EXPECT_EQ(box->text(), QStringLiteral("Kết thúc copy!"));
  });
  ui_.notice_box("Kết thúc copy!");
  EXPECT_TRUE(answer.seen());
}

TEST_F(QtUiTest, MessageBox_HasNoIcon) {
  ModalAnswer<QMessageBox> answer([](QMessageBox* box) {
    EXPECT_EQ(box->icon(), QMessageBox::NoIcon);
    EXPECT_EQ(box->buttons().size(), 1);
  });
  ui_.message_box("Đã lưu");
  EXPECT_TRUE(answer.seen());
}

TEST_F(QtUiTest, WaitMessage_StandsTopRightAndVanishesAfterItsTimeOut) {
  show_window();
  ui_.wait_message("Đang tổng hợp...", 0.2);
  const QtWaitNotice& notice = window_.wait_notice();
  ASSERT_TRUE(notice.isVisible());
  EXPECT_EQ(notice.text(), "Đang tổng hợp...");
  // Below the menu bar, at the right edge of the area, also after a resize.
  EXPECT_EQ(notice.parentWidget(), window_.centralWidget());
  // The window starts 900 wide, so the second width is the real change: the notice has to follow
  // the edge as it moves in. For an area 700 wide the right edge is 699, so the notice must start
  // beyond 349 and end between 680 and 699.
  for (const int width : {900, 700}) {
    window_.resize(width, 600);
    const QRect area = window_.centralWidget()->rect();
    EXPECT_GT(notice.x(), area.center().x());
    EXPECT_LE(notice.geometry().right(), area.right());
    EXPECT_GT(notice.geometry().right(), area.right() - 20);
    EXPECT_LT(notice.y(), area.center().y());
  }
  EXPECT_TRUE(wait_until([&] { return !notice.isVisible(); }));
}

TEST_F(QtUiTest, WaitMessage_WithoutTimeOutStaysUntilTheNextKey) {
  show_window();
  ui_.wait_message("Nhấn phím bất kỳ", 0);
  // Long enough to tell a time-out of 0, which means no time-out, from one that runs out at once.
  QTest::qWait(300);
  EXPECT_TRUE(window_.wait_notice().isVisible());
  // The key is handled before keyClick() returns, so the notice must be gone at once, without a
  // wait.
  QTest::keyClick(&window_, Qt::Key_Space);
  EXPECT_FALSE(window_.wait_notice().isVisible());
}

TEST_F(QtUiTest, WaitMessage_OverAModalDialogStandsOnTheDialog) {
  show_window();
  QDialog dialog(&window_);
  dialog.resize(400, 300);
  // exec() does not return while the dialog is open, so the message is sent from a timer that
  // fires inside its event loop. A second timer then closes the dialog.
  QTimer::singleShot(0, [&] {
    ui_.wait_message("Bạn không cho số thứ tự quy tắc!", 0);
    QTimer::singleShot(50, &dialog, &QDialog::accept);
  });
  dialog.exec();
  const auto* notice = dialog.findChild<QtWaitNotice*>();
  ASSERT_NE(notice, nullptr);
  EXPECT_EQ(notice->text(), "Bạn không cho số thứ tự quy tắc!");
  // The dialog is already closed here, so isVisible() would be false in any case; isVisibleTo()
  // asks whether the notice itself was hidden.
  EXPECT_TRUE(notice->isVisibleTo(&dialog));
  EXPECT_FALSE(window_.wait_notice().isVisible());
}

// Over a dialog with a box in focus the notice stands beside the box it
// speaks of, covering neither the box nor the dialog's heading.
TEST_F(QtUiTest, WaitMessage_StandsBesideTheBoxInFocus) {
  show_window();
  QDialog dialog(&window_);
  auto* layout = new QVBoxLayout(&dialog);
  auto* heading = new QLabel(QStringLiteral("Cập nhật biểu 01A -  Thống kê:  6/09"), &dialog);
  auto* box = new QLineEdit(&dialog);
  // A narrow box in a dialog 600 wide leaves room on its right for the notice.
  box->setMaximumWidth(80);
  layout->addWidget(heading);
  layout->addWidget(box, 0, Qt::AlignLeft);
  layout->addWidget(new QLineEdit(&dialog));
  dialog.resize(600, 300);
  QRect shown;
  QTimer::singleShot(0, [&] {
    box->setFocus();
    ui_.wait_message("Lặp dòng này, hãy vào lại!", 0);
    // The geometry is copied while the dialog is still open. If no notice is found, shown stays
    // null and the assertion after exec() stops the test.
    if (const auto* notice = dialog.findChild<QtWaitNotice*>()) shown = notice->geometry();
    QTimer::singleShot(50, &dialog, &QDialog::accept);
  });
  dialog.exec();
  ASSERT_FALSE(shown.isNull());
  EXPECT_FALSE(shown.intersects(heading->geometry())) << "the heading stays readable";
  EXPECT_FALSE(shown.intersects(box->geometry())) << "so does the box";
  EXPECT_GE(shown.left(), box->geometry().right()) << "to the right of the box";
  // The notice need not line up exactly: its middle may be off by up to the height of the box.
  EXPECT_LE(std::abs(shown.center().y() - box->geometry().center().y()), box->height());
}

TEST(TitleLineRow, IsHalfTheDifferenceOfWindowRowsAndScreenLines) {
  const struct {
    int window_rows, screen_lines, row;
  } cases[] = {{47, 24, 11}, {48, 24, 12}, {24, 24, 0}, {10, 24, 0}};
  // The half is rounded down: 47 rows less 24 lines is 23, which gives row 11. A window with fewer
  // rows than the screen has lines gives 0 and not a negative row.
  for (const auto& c : cases)
    EXPECT_EQ(title_line_row(c.window_rows, c.screen_lines), c.row)
        << c.window_rows << " rows, " << c.screen_lines << " lines";
}

TEST_F(QtUiTest, BackgroundText_IsDrawnWhiteOnCyanCentredOnAWholeTextRow) {
  show_window();
  ui_.set_background_text("Korvanta Huyện A (05) - 6 th/2009. Mẫu TK số: 01A");
  QtBackground& background = window_.background();
  // The row height follows from the font of the background, so the checks below hold for whatever
  // font the platform picks.
  const int row_height = background.fontMetrics().lineSpacing();

  window_.resize(900, 500);
  // Taken at the lower height first, to be compared with the band after the window has grown.
  const int low_top = background.title_line_rect().top();
  window_.resize(900, 900);
  const QRect band = background.title_line_rect();
  EXPECT_EQ(band.top() % row_height, 0) << "the line stands on a text row of the window";
  EXPECT_GT(band.top(), low_top) << "a taller window has more rows, so the line moves down";
  EXPECT_LE(std::abs(band.center().x() - background.width() / 2), 1);

  const QImage image = background.grab().toImage();
  // One pixel inside the corner, clear of the band's edge and of the centred text.
  const QColor band_colour = image.pixelColor(band.left() + 1, band.top() + 1);
  EXPECT_LT(band_colour.red(), 40);
  EXPECT_GT(band_colour.green(), 100);
  // Equal green and blue with hardly any red make a cyan, without tying the test to one exact
  // shade.
  EXPECT_EQ(band_colour.green(), band_colour.blue());
  bool white_text = false;
  // Looks for one pure white pixel along the middle of the band. Smoothed letter edges blend with
  // the cyan, so most pixels of the text may be other shades.
  for (int x = band.left(); x <= band.right() && !white_text; ++x)
    white_text = image.pixelColor(x, band.center().y()) == QColor(Qt::white);
  EXPECT_TRUE(white_text);

  ui_.set_background_text("");
  // Without a text there is no band either, so an empty rectangle means that nothing is to be
  // drawn.
  EXPECT_TRUE(background.title_line_rect().isEmpty());
}

TEST_F(QtUiTest, Title_EmptyGivesTheDefaultBack) {
  ui_.set_title("Tổng hợp mẫu biểu thống kê - mẫu số 01A");
  EXPECT_EQ(window_.windowTitle(), "Tổng hợp mẫu biểu thống kê - mẫu số 01A");
  ui_.set_title("");
  EXPECT_EQ(window_.windowTitle(), QtMainWindow::default_title());
}

TEST(RootNoteLine, TheStatusLineShowsTheNoteOnlyWhenThereIsOne) {
  QtMainWindow window;
  window.set_root_note("C:\\huyen = /srv/thongke/huyen");
  auto* line = window.findChild<QLabel*>("rootNoteLabel");
  ASSERT_NE(line, nullptr);
  EXPECT_EQ(line->text(), window.root_note());
  // The window is never shown in this test, so isVisible() would be false either way; isHidden()
  // tells whether the bar itself was hidden.
  EXPECT_FALSE(window.statusBar()->isHidden());
  window.set_root_note("");
  EXPECT_TRUE(window.statusBar()->isHidden());
}

TEST_F(QtUiTest, Help_ShowsTheHlpFileAsAPageFromItsTop) {
  QTemporaryDir dir;
  const std::filesystem::path file = dir.filePath("help.hlp").toStdString();
  {
    // The block closes the stream, so the whole page is on disk before show_help() reads it.
    std::ofstream out(file);
    out << "<html><head><title>Hướng dẫn sử dụng</title></head><body><h1>Mục lục</h1>";
    // Enough paragraphs to make the page longer than the window; otherwise there would be nothing
    // to scroll and the later check for the top would prove nothing.
    for (int i = 0; i < 200; ++i) out << "<p>Đoạn " << i << "</p>";
    out << "</body></html>";
  }
  ui_.show_help(file);
  auto* help = window_.findChild<QtHelpWindow*>();
  ASSERT_NE(help, nullptr);
  EXPECT_TRUE(help->isVisible());
  EXPECT_TRUE(help->toPlainText().startsWith("Mục lục")) << "the page is read as HTML, not as text";
  EXPECT_EQ(help->windowTitle(), "Hướng dẫn sử dụng");

  // Moved to the end so that the value 0 after the second opening can come from nothing but a
  // reset.
  help->verticalScrollBar()->setValue(help->verticalScrollBar()->maximum());
  // The note is set after the first opening, so the reused window has to take up the current note
  // each time it opens.
  window_.set_root_note("C:\\huyen = /srv/thongke/huyen");
  ui_.show_help(file);
  EXPECT_EQ(window_.findChildren<QtHelpWindow*>().size(), 1) << "one help window, reused";
  EXPECT_EQ(help->verticalScrollBar()->value(), 0) << "opened again at its contents";
  const QString text = help->toPlainText();
  EXPECT_TRUE(text.contains("C:\\huyen = /srv/thongke/huyen"))
      << "its closing lines say where files are";
  EXPECT_EQ(text.count("C:\\huyen = "), 1) << "once, however often it is opened";
  // Inside the screen, and Esc closes it.
  const QRect screen = help->screen()->availableGeometry();
  // frameGeometry() includes the title bar and borders, so these have to fit on the screen too.
  EXPECT_TRUE(screen.contains(help->frameGeometry())) << "off the screen";
  help->activateWindow();
  ASSERT_TRUE(QTest::qWaitForWindowActive(help));
  QTest::keyClick(help, Qt::Key_Escape);
  EXPECT_FALSE(help->isVisible());

  ModalAnswer<QMessageBox> answer(
      [](QMessageBox* box) { EXPECT_EQ(box->icon(), QMessageBox::Critical); });
  ui_.show_help(file.parent_path() / "khong_co.hlp");
  EXPECT_TRUE(answer.seen()) << "a missing help file is reported";
}

TEST_F(QtUiTest, RunDialog_RunsTheViewOfTheModelsTypeModally) {
  ChoiceModel model;
  bool modal_view = false;
  ModalAnswer<QDialog> answer([&](QDialog* modal) {
    // Read while the dialog is running. The object name shows that it is a ChoiceView, and the
    // parent ties it to the main window.
    modal_view = modal->objectName() == "choiceDialog" && modal->isModal() &&
                 modal->parentWidget() == &window_;
  });
  ui_.run_dialog(model);
  EXPECT_TRUE(answer.seen());
  EXPECT_TRUE(modal_view);
  EXPECT_TRUE(model.shown);
}

// A dialog of boxes and buttons has the size of its content, so that the
// window manager draws no resize handle along its bottom edge; one with a
// grid stays resizable.
TEST_F(QtUiTest, RunDialog_ADialogOfButtonsIsFixedInSizeOneWithAGridIsNot) {
  for (const bool grid : {false, true}) {
    ChoiceModel model;
    model.with_grid = grid;
    bool fixed = !grid;
    ModalAnswer<QDialog> answer(
        [&](QDialog* modal) { fixed = modal->minimumSize() == modal->maximumSize(); });
    ui_.run_dialog(model);
    // The flag starts out with the expected value, so this check is what proves that a dialog was
    // really measured.
    ASSERT_TRUE(answer.seen());
    EXPECT_EQ(fixed, !grid) << (grid ? "with a grid" : "buttons only");
  }
}

// The file choice shows its dates day/month/year and its columns whole.
TEST_F(QtUiTest, OpenFile_ShowsDatesDayMonthYearAndWholeColumns) {
  QTemporaryDir dir;
  QFile file(dir.filePath(QStringLiteral("H01A0609.F05")));
  ASSERT_TRUE(file.open(QIODevice::WriteOnly));
  file.write(QByteArray(248, 'x'));
  file.close();
  QString date, size;
  bool whole = false;
  ModalAnswer<QFileDialog> answer([&](QFileDialog* dialog) {
    dialog->setDirectory(dir.path());
    // The name Qt gives to the detail list inside its own file dialog; a native dialog of the
    // platform would have no such child.
    auto* view = dialog->findChild<QTreeView*>(QStringLiteral("treeView"));
    ASSERT_NE(view, nullptr);
    // Qt's file model reads a folder in the background, so the rows arrive some time after
    // setDirectory(). The folder holds one file, hence one row.
    ASSERT_TRUE(QTest::qWaitFor([&] { return view->model()->rowCount(view->rootIndex()) == 1; }));
    const QModelIndex row = view->model()->index(0, 0, view->rootIndex());
    // Qt's file model has the size in column 1 and the date of change in column 3.
    size = row.siblingAtColumn(1).data().toString();
    date = row.siblingAtColumn(3).data().toString();
    // Lets pending layout work finish before the column widths are measured.
    QApplication::processEvents();
    const QFontMetrics metrics(view->font());
    // A column counts as whole when it is at least as wide as its text in the font of the view.
    whole = view->header()->sectionSize(1) >= metrics.horizontalAdvance(size) &&
            view->header()->sectionSize(3) >= metrics.horizontalAdvance(date);
  });
  // Nothing is chosen in the dialog, so the result holds no path.
  EXPECT_FALSE(ui_.open_file("Chọn tệp để bổ sung").has_value());
  ASSERT_TRUE(answer.seen());
  // Anchored at both ends, with two-digit day and month and a four-digit year: "05/06/2009 14:30"
  // fits, "5/6/09 14:30" does not.
  EXPECT_TRUE(QRegularExpression(QStringLiteral("^\\d\\d/\\d\\d/\\d{4} \\d\\d:\\d\\d$"))
                  .match(date)
                  .hasMatch())
      << date.toStdString();
  EXPECT_TRUE(whole) << size.toStdString() << " / " << date.toStdString();
}

TEST_F(QtUiTest, RunDialog_ADialogWithoutItsViewIsNamedInAStopBox) {
  // A model type without a view may not crash, whatever its name.
  for (const char* name : {"khong_co", "test_choice"}) {
    OtherModel model;
    // The second name is that of ChoiceModel, which does have a view. The box must still come,
    // since a view is found by the model's type; building ChoiceView over an OtherModel would read
    // it as the wrong type.
    model.name = name;
    QString shown;
    ModalAnswer<QMessageBox> answer([&](QMessageBox* box) {
      EXPECT_EQ(box->icon(), QMessageBox::Critical);
      shown = box->text();
    });
    ui_.run_dialog(model);
    EXPECT_TRUE(answer.seen()) << name;
    EXPECT_TRUE(shown.contains(name)) << shown.toStdString();
  }
}

}  // namespace
}  // namespace th::ui
