// The window of the check-and-correct dialog, offscreen: its pages, its
// buttons and what pressing each one does, its keys, and that its widgets
// reach the model.
#include <QApplication>
#include <QDialog>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QScrollBar>
#include <QTabWidget>
#include <QTableView>
#include <QTest>
#include <algorithm>
#include <set>

#include <gtest/gtest.h>

#include "checking/check_command.h"
#include "checking/check_correct_model.h"
#include "checking/check_correct_view.h"
#include "checking/check_fixtures.h"
#include "checking/error_code.h"
#include "checking/skip_reason.h"
#include "entry/history_dialog_model.h"
#include "gui/model_tester.h"
#include "platform/ui/qt_strings.h"
#include "platform/ui/scripted_ui.h"

namespace th::checking {
namespace {

using ui::to_qstring;

// Drives the real dialog with synthetic mouse clicks and key presses, then compares its widgets
// with the model and the session behind it. The base fixture writes a small workspace, runs the
// check over it, builds the model on the resulting session and the window on the model; derived
// fixtures swap in other records before taking the same path. Button behaviour is table-driven:
// one parameterized test runs a list of cases, and another test fails when the model has a button
// without a case. The tests share the fixture's session, so an effect can be confirmed in the data
// as well as on screen.
class CheckCorrectViewTest : public ::testing::Test {
 public:
  void SetUp() override {
    // A rule that holds marks an error. 05/93 has c1=5, c2=1, c3=0, so c1>c2 holds and c3>0 does
    // not; 05/104 has c3=1 and breaks both; 07/139a has no figures and is listed for its unit code
    // instead. Tests below count on these three rows in this order.
    test::CheckWorkspace ws{
        "01A",
        {"c1>c2", "c3>0"},
        {{"05", "93", 0, false, {5, 1, 0}}, {"05", "104", 0, false, {5, 1, 1}}, {"07", "139a", 0}}};
    // With the two code columns in front, 34 figures make 36 grid columns, so the last column
    // index is 35.
    ws.figures = 34;
    open(ws);
  }

  // The window over the check session of the workspace.
  void open(const test::CheckWorkspace& ws) {
    // The form and the files must be in place before check() runs, since the session is made from
    // them.
    ctx.sobieu = ws.form;
    ws.write(root);
    session = check(ctx, ui);
    ASSERT_TRUE(session);
    model.emplace(ctx, ui, *session);
    view = check_correct_view().make(*model, nullptr);
    ASSERT_TRUE(view);
    view->show();
    // Visibility and focus checks need a window that is exposed and active; without these waits
    // hasFocus() could still be false when a test asks.
    ASSERT_TRUE(QTest::qWaitForWindowExposed(view.get()));
    view->activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(view.get()));
    test::test_item_model(child<QTableView>("gridTableView")->model());
  }

  template <class W>
  W* child(const char* name) {
    // The lookup needs both the object name and the widget type to match. A miss is recorded as a
    // failure under that name, and null still goes back to the caller.
    auto* w = view->findChild<W*>(name);
    EXPECT_NE(w, nullptr) << name;
    return w;
  }
  void key(Qt::Key k) {
    // The key goes to whatever widget holds the focus, as a user's would, so a shortcut has to
    // work from there and not just from the grid.
    QTest::keyClick(QApplication::focusWidget(), k, Qt::ControlModifier);
    QApplication::processEvents();
  }

  // Members are destroyed in reverse order: the view goes before the model it shows, the model
  // before the session it refers to, and the root last. Keep this order when adding fields.
  test::TempRoot root;
  session::Context ctx{root.workspace()};
  ui::ScriptedUi ui;
  std::unique_ptr<CheckSession> session;
  std::optional<CheckCorrectModel> model;
  std::unique_ptr<QDialog> view;
};

// What pressing a button must do, seen from outside the model.
struct Press {
  const char* what;
  CheckCorrectModel::Button button;
  std::function<void(CheckCorrectViewTest&)> before;  // sets the scene, may be empty
  std::function<void(CheckCorrectViewTest&)> after;   // checks the effect
};

// GoogleTest finds this by argument lookup and prints the case's name; otherwise it would dump the
// bytes of the struct.
void PrintTo(const Press& p, std::ostream* os) {
  *os << p.what;
}

/// One case per button.
const std::vector<Press>& presses();

TEST_F(CheckCorrectViewTest, ButtonsFollowTheModel) {
  EXPECT_EQ(view->windowTitle(), to_qstring(model->title()));
  ASSERT_EQ(child<QTabWidget>("pageTabWidget")->count(), 2);
  EXPECT_TRUE(child<QRadioButton>("allErrorsRadioButton")->isChecked());
  EXPECT_TRUE(child<QLabel>("rule1Label")->isVisible()) << "c1>c2 holds for 05/93";
  EXPECT_FALSE(child<QLabel>("rule2Label")->isVisible());
  EXPECT_EQ(child<QLabel>("rule2Label")->text(), to_qstring(model->rule_caption(2)));

  // One widget per button, left to right in the model's order, each with its
  // own access key, shown as the model says in every view option.
  std::set<QChar> keys;
  // Starts below zero so that a first button at x = 0 still passes the strict comparison.
  int left = -1;
  for (const auto& b : model->buttons()) {
    auto* w = child<QPushButton>(b.name);
    ASSERT_NE(w, nullptr);
    EXPECT_EQ(w->text(), to_qstring(b.caption));
    EXPECT_EQ(w->toolTip(), to_qstring(b.tooltip));
    const auto mark = w->text().indexOf('&');
    // Fatal, because with no mark the next line would take the character at index 0 for the access
    // key. For "&1. Loại bỏ " the mark is at 0 and the key is '1'.
    ASSERT_GE(mark, 0) << b.name << " has no access key";
    EXPECT_TRUE(keys.insert(w->text()[mark + 1]).second) << b.name << " repeats an access key";
    // Measured in window coordinates, since a widget's own x() is relative to its parent and
    // buttons in different frames could not be compared.
    const int x = w->mapTo(view.get(), QPoint(0, 0)).x();
    EXPECT_GT(x, left) << b.name << " out of order";
    left = x;
    // Keeps the case table complete: a button added to the model fails here until presses() covers
    // it.
    EXPECT_TRUE(std::any_of(presses().begin(), presses().end(),
                            [&](const Press& p) { return p.button == b.button; }))
        << b.name << " has no case in presses()";
  }
  // The all-errors option is checked when the window opens, so it comes last here; that way each
  // click really changes the selection.
  for (const char* option :
       {"restrictedRadioButton", "duplicatesRadioButton", "allErrorsRadioButton"}) {
    QTest::mouseClick(child<QRadioButton>(option), Qt::LeftButton);
    for (const auto& b : model->buttons())
      EXPECT_EQ(child<QPushButton>(b.name)->isVisible(), model->button_shown(b.button))
          << option << ": " << b.name;
  }
  QTest::mouseClick(child<QRadioButton>("restrictedRadioButton"), Qt::LeftButton);
  EXPECT_EQ(model->view(), CheckCorrectModel::View::Restricted);
  EXPECT_FALSE(child<QPushButton>("unskipPushButton")->isVisible());
}

TEST_F(CheckCorrectViewTest, PageTwoAndBack) {
  auto* pages = child<QTabWidget>("pageTabWidget");
  // Tab indexes count from 0 and the model's pages from 1, so index 1 is page 2.
  pages->setCurrentIndex(1);
  EXPECT_EQ(model->page(), 2);
  EXPECT_TRUE(child<QPushButton>("pageTwoLeavePushButton")->hasFocus());
  // Going back to the first tab does not show page 1 again: it closes the dialog, with a closing
  // reason of its own.
  pages->setCurrentIndex(0);
  EXPECT_EQ(model->closing(), CheckCorrectModel::Closing::PageOneTab);
  EXPECT_FALSE(view->isVisible());
}

class CheckCorrectButtonTest : public CheckCorrectViewTest,
                               public ::testing::WithParamInterface<Press> {};

TEST_P(CheckCorrectButtonTest, PressingItDoesWhatItSays) {
  const Press& p = GetParam();
  // The scene is optional, and calling an empty std::function would throw.
  if (p.before) p.before(*this);
  const char* name = nullptr;
  // The case names the button by its enum value; the widget name comes from the model, so it is
  // not written twice.
  for (const auto& b : model->buttons())
    if (b.button == p.button) name = b.name;
  ASSERT_NE(name, nullptr);
  QTest::mouseClick(child<QPushButton>(name), Qt::LeftButton);
  p.after(*this);
}

// The first record, 05/93, is the current one when the window opens.
const std::vector<Press>& presses() {
  using B = CheckCorrectModel::Button;
  using Closing = CheckCorrectModel::Closing;
  using T = CheckCorrectViewTest;
  // Column 2 is c1, after the two code columns, and goes from 5 to 9. The dirty check makes sure
  // there is a pending change, or a later "not dirty" would prove nothing.
  auto edit = [](T& t) {
    ASSERT_TRUE(t.model->set_cell(0, 2, "9"));
    ASSERT_TRUE(t.session->data.dirty());
  };
  // Reads record 1 of the data, which is 05/93: records count from 1, grid rows from 0.
  auto skip_mark = [](T& t) {
    return loi::has_skip_mark(error_code(t.session->data, t.session->fields, 1));
  };
  // A local static is built on the first call, so the test registration and the completeness check
  // can share it whichever asks first.
  static const std::vector<Press> cases = {
      {"Remove",
       B::Remove,
       {},
       [](T& t) {
         EXPECT_EQ(t.model->closing(), Closing::RemoveRecord);
         EXPECT_TRUE(t.session->data.deleted(1));
         EXPECT_FALSE(t.session->data.dirty()) << "the mark is saved for the next run";
         EXPECT_FALSE(t.view->isVisible());
       }},
      {"Restore", B::Restore, edit,
       [](T& t) {
         EXPECT_FALSE(t.session->data.dirty());
         // Restore and Save both end with clean data; the cell tells them apart, 5 here for the
         // old value and 9 after Save.
         EXPECT_EQ(t.model->cell_text(0, 2), "5");
         EXPECT_FALSE(t.model->closed());
       }},
      {"Search",
       B::Search,
       {},
       [](T& t) {
         EXPECT_TRUE(t.model->search_shown());
         EXPECT_TRUE(t.child<QWidget>("searchFrame")->isVisible());
         EXPECT_TRUE(t.child<QWidget>("searchUnitLineEdit")->hasFocus());
       }},
      {"Leave", B::Leave, edit,
       [](T& t) {
         EXPECT_EQ(t.model->closing(), Closing::ExitButton);
         // Leaving does more than close: it saves the pending edit, raises the exit flag in the
         // context, and the file checked below must exist afterwards.
         EXPECT_TRUE(t.ctx.thoat);
         EXPECT_FALSE(t.session->data.dirty());
         EXPECT_TRUE(t.ctx.fs.exists(t.ctx.paths.tepbgxoa));
         EXPECT_FALSE(t.view->isVisible());
       }},
      {"Skip", B::Skip,
       [](T& t) {
         // The answer has to be queued before the click, because the reason dialog opens while the
         // press is being handled. The cast throws if another kind of dialog turns up.
         t.ui.expect_dialog("lydo_boqua_loi", [](ui::DialogModel& d) {
           auto& ask = dynamic_cast<SkipReasonModel&>(d);
           ask.set_text("số liệu đúng theo hồ sơ");
           ask.accept();
         });
       },
       [skip_mark](T& t) {
         // The mark is checked in the stored error code first, then on screen, so a label that
         // changed without the data would not pass.
         EXPECT_TRUE(skip_mark(t));
         EXPECT_TRUE(t.child<QLabel>("skipLabel")->isVisible());
         auto* reason = t.child<QLabel>("skipReasonLabel");
         EXPECT_TRUE(reason->isVisible());
         EXPECT_EQ(reason->text(), to_qstring("Lý do bỏ qua lỗi: số liệu đúng theo hồ sơ"));
         EXPECT_FALSE(t.model->closed());
       }},
      {"Save", B::Save, edit,
       [](T& t) {
         EXPECT_FALSE(t.session->data.dirty());
         EXPECT_EQ(t.model->cell_text(0, 2), "9");
         EXPECT_FALSE(t.model->closed());
       }},
      {"History", B::History,
       [](T& t) {
         t.ui.expect_dialog("lichsu_suadoi", [](ui::DialogModel& d) {
           auto& viewer = dynamic_cast<entry::HistoryDialogModel&>(d);
           EXPECT_EQ(viewer.caption(), "Lịch sử sửa đổi - bản ghi 05 / 93");
           EXPECT_FALSE(viewer.filters_shown());
           viewer.press_exit();
         });
       },
       [](T& t) {
         // The checks inside the scripted step run only if the viewer opens; a step still pending
         // is what exposes a press that did nothing.
         EXPECT_EQ(t.ui.pending_steps(), 0u) << "the viewer opened";
         EXPECT_FALSE(t.model->closed());
       }},
      {"Unskip", B::Unskip, [](T& t) { t.model->skip_error(); },
       [skip_mark](T& t) {
         // The scene set the mark through the model, with no reason dialog scripted, so the click
         // under test has just the removal to do.
         EXPECT_FALSE(skip_mark(t));
         EXPECT_FALSE(t.child<QLabel>("skipLabel")->isVisible());
         EXPECT_FALSE(t.model->closed());
       }},
  };
  return cases;
}

// The case name becomes the test name's suffix, as in PressingItDoesWhatItSays/Remove, so it must
// be unique and made of letters, digits or underscores.
INSTANTIATE_TEST_SUITE_P(EveryButton, CheckCorrectButtonTest, ::testing::ValuesIn(presses()),
                         [](const auto& info) { return std::string(info.param.what); });

TEST_F(CheckCorrectViewTest, KeysMoveMarkAndSave) {
  auto* grid = child<QTableView>("gridTableView");
  ASSERT_EQ(grid->model()->rowCount(), 3);
  EXPECT_EQ(grid->currentIndex().row(), 0);
  key(Qt::Key_End);
  EXPECT_EQ(model->current_row(), 2u);
  EXPECT_EQ(grid->currentIndex().row(), 2);
  // Row 2 is 07/139a, the record whose unit code is in error.
  EXPECT_TRUE(child<QLabel>("unitErrorLabel")->isVisible());
  key(Qt::Key_Home);
  EXPECT_EQ(model->current_row(), 0u);
  key(Qt::Key_T);
  EXPECT_TRUE(session->data.deleted(model->current_record().value()));
  EXPECT_TRUE(child<QLabel>("deletionLabel")->isVisible());
  key(Qt::Key_U);
  EXPECT_FALSE(child<QLabel>("deletionLabel")->isVisible());
  // Marked once more so that Ctrl+W has an unsaved change to write.
  key(Qt::Key_T);
  EXPECT_TRUE(session->data.dirty());
  key(Qt::Key_W);
  EXPECT_FALSE(session->data.dirty()) << "Ctrl+W saves";

  // The access key clicks its button after a short animation.
  QTest::keyClick(view.get(), Qt::Key_3, Qt::AltModifier);
  // Alt+3 presses the search button. The wait returns as soon as the search opens and gives up
  // after two seconds.
  EXPECT_TRUE(QTest::qWaitFor([this] { return model->search_shown(); }, 2000));
  EXPECT_TRUE(child<QWidget>("searchUnitLineEdit")->hasFocus());
  EXPECT_FALSE(child<QPushButton>("removePushButton")->isVisible());
}

TEST_F(CheckCorrectViewTest, ARowThatLeavesTheViewHandsTheCursorToTheNextRow) {
  auto* grid = child<QTableView>("gridTableView");
  grid->setFocus();
  // Sends plain keys straight to the grid, unlike key(), which adds Ctrl and follows the focus.
  auto press = [grid](Qt::Key k) {
    QTest::keyClick(grid, k);
    QApplication::processEvents();
  };
  press(Qt::Key_Down);
  ASSERT_EQ(model->current_row(), 1u);  // 05/104
  // Columns 3 and 4 are c2 and c3. With c1=5, c2=9 and c3=0, neither 5>9 nor 0>0 holds, so the
  // record has no error left; it stays listed until the cursor moves.
  ASSERT_TRUE(model->set_cell(1, 3, "9"));
  ASSERT_TRUE(model->set_cell(1, 4, "0"));
  press(Qt::Key_Right);  // checked again: correct now, out of the view
  // The row number stays 1 while the record under it changes, so the edit boxes are checked too:
  // they must show the new record's codes.
  EXPECT_EQ(model->current_row(), 1u) << "07/139a took its place";
  EXPECT_EQ(grid->currentIndex().row(), 1);
  EXPECT_EQ(child<QLineEdit>("unitLineEdit")->text(), "07");
  EXPECT_EQ(child<QLineEdit>("articleLineEdit")->text(), "139a");
  // One step up from the new row reaches row 0, which shows that the grid and the model agree on
  // the position after the row went away.
  press(Qt::Key_Up);
  EXPECT_EQ(model->current_row(), 0u);
}

// The grid never keeps the focus: Tab past its last cell and Ctrl+Tab from
// any cell go on to the next control, Ctrl+PgDn turns to page 2, and Shift+Tab
// wrapping to the last cell leaves no column under the frozen codes.
TEST_F(CheckCorrectViewTest, TheKeysOfTheGridLeadOutOfIt) {
  auto* grid = child<QTableView>("gridTableView");
  grid->setFocus();
  QTest::keyClick(grid, Qt::Key_Tab, Qt::ControlModifier);
  QApplication::processEvents();
  EXPECT_FALSE(grid->hasFocus()) << "Ctrl+Tab left the grid";
  // A tab widget normally takes Ctrl+Tab to switch pages, so the page must be seen not to have
  // changed.
  EXPECT_EQ(view->findChild<QTabWidget*>("pageTabWidget")->currentIndex(), 0);

  grid->setFocus();
  QTest::keyClick(grid, Qt::Key_Backtab, Qt::ShiftModifier);  // from the first cell: out
  QApplication::processEvents();
  EXPECT_FALSE(grid->hasFocus()) << "Shift+Tab before the first cell left the grid";

  grid->setFocus();
  grid->setCurrentIndex(grid->model()->index(1, 0));
  QTest::keyClick(grid, Qt::Key_Backtab, Qt::ShiftModifier);  // wraps to the end of row 0
  QApplication::processEvents();
  // Two codes and 34 figures put the last cell of a row at index 35.
  ASSERT_EQ(grid->currentIndex().column(), 35);
  auto* frozen = grid->findChild<QTableView*>("frozenTableView");
  EXPECT_EQ(frozen->horizontalScrollBar()->value(), 0) << "the codes stay in place";
  // The frozen copy of the two code columns covers the grid's left edge, so the current cell must
  // start to the right of their combined width.
  EXPECT_GE(grid->visualRect(grid->currentIndex()).left(),
            grid->columnWidth(0) + grid->columnWidth(1));
  // The bottom right cell is the one from which Tab has no next cell to go to.
  const QModelIndex last = grid->model()->index(grid->model()->rowCount() - 1, 35);
  grid->setCurrentIndex(last);
  QTest::keyClick(grid, Qt::Key_Tab);
  QApplication::processEvents();
  EXPECT_FALSE(grid->hasFocus()) << "Tab past the last cell left the grid";

  grid->setFocus();
  QTest::keyClick(grid, Qt::Key_PageDown, Qt::ControlModifier);
  QApplication::processEvents();
  EXPECT_EQ(model->page(), 2);
  EXPECT_TRUE(child<QPushButton>("pageTwoLeavePushButton")->hasFocus());
  EXPECT_TRUE(child<QLabel>("cellProblemLabel")->text().contains("Ctrl+PgDn"))
      << "the hint line tells the keys";
}

TEST_F(CheckCorrectViewTest, TheCloseBoxSaves) {
  // Leaves an unsaved change, so that clean data after closing shows that the close box wrote it.
  model->mark_deleted();
  view->close();
  EXPECT_EQ(model->closing(), CheckCorrectModel::Closing::CloseBox);
  EXPECT_FALSE(session->data.dirty());
}

// A figure typed into a cell that its field cannot hold ("1.5", or more digits
// than it has) is not committed: the editor stays with the reason on the line
// under the grid, until Esc gives the old value back.
void expect_refused_figures(CheckCorrectViewTest& t) {
  auto* grid = t.child<QTableView>("gridTableView");
  auto* line = t.child<QLabel>("cellProblemLabel");
  // Grid column 2 holds the first figure, which is why the message expected below speaks of "Cột
  // 1": it counts figures, not grid columns.
  const QModelIndex cell = grid->model()->index(0, 2);
  const QString old = cell.data().toString();
  for (const char* typed : {"1.5", "1234567890123"}) {
    grid->setFocus();
    grid->setCurrentIndex(cell);
    // The first key opens the editor; the others go where the focus is, in it.
    for (const char c : std::string(typed))
      QTest::keyClicks(QApplication::focusWidget(), QString(QLatin1Char(c)));
    // Null if the focus is not in a line edit, which catches an editor that never opened.
    auto* editor = qobject_cast<QLineEdit*>(QApplication::focusWidget());
    ASSERT_NE(editor, nullptr) << typed;
    // Typing itself is not filtered: the whole text gets in, and the refusal comes when Return
    // tries to commit it.
    ASSERT_EQ(editor->text(), QString::fromLatin1(typed));
    QTest::keyClick(editor, Qt::Key_Return);
    QApplication::processEvents();
    // Compares with the same editor object, so one closed and opened again would not pass
    // unnoticed.
    EXPECT_EQ(QApplication::focusWidget(), editor) << typed << ": the editor keeps the focus";
    EXPECT_TRUE(line->text().startsWith(QStringLiteral("Cột 1: ")))
        << typed << ": " << line->text().toStdString();
    QTest::keyClick(editor, Qt::Key_Escape);
    QApplication::processEvents();
    EXPECT_EQ(cell.data().toString(), old) << typed;
    EXPECT_TRUE(line->text().contains(QStringLiteral("Ctrl+Tab"))) << "the hint line is back";
  }
}

TEST_F(CheckCorrectViewTest, AFigureTheFieldCannotHoldIsRefusedWithItsReason) {
  expect_refused_figures(*this);
}

class CheckCorrectView01CTest : public CheckCorrectViewTest {
 public:
  void SetUp() override {
    // This prefix stands in front of both rules but must not show in their labels: the test below
    // expects plain "c1>c2" for the first.
    const std::string hidden = ".NOT.EMPTY(dl_sele1) .AND.";
    test::CheckWorkspace ws{"01C",
                            {hidden + "c1>c2", hidden + "c3>0"},
                            {{"05", "07", 0}, {"05", "01", 0, false, {5, 1, 1}}}};
    ws.figures = 10;
    // 05/01 is written second yet must come first in the window. Its figures 5, 1, 1 make both
    // rules hold.
    open(ws);
  }
};

TEST_F(CheckCorrectView01CTest, ShowsTheLineBoxSevenRuleLabelsAndThe01CTexts) {
  EXPECT_EQ(child<QLabel>("articleLabel")->text(), QStringLiteral("&STT.Dòng"));
  EXPECT_EQ(child<QLabel>("searchArticleLabel")->text(), QStringLiteral("S&TT. Dòng"));
  EXPECT_NE(view->findChild<QLabel*>("rule7Label"), nullptr);
  EXPECT_EQ(view->findChild<QLabel*>("rule8Label"), nullptr);
  EXPECT_EQ(child<QLabel>("rule1Label")->text(), QStringLiteral("c1>c2"));
  EXPECT_TRUE(child<QLabel>("rule2Label")->isVisible()) << "05/01 comes first, both rules true";
  EXPECT_FALSE(child<QLabel>("articleErrorLabel")->isVisible());
  EXPECT_EQ(child<QRadioButton>("restrictedRadioButton")->text(), QStringLiteral("&Giới hạn"));
  EXPECT_EQ(child<QRadioButton>("allErrorsRadioButton")->toolTip(),
            QStringLiteral("Mọi bản ghi có lỗi (không báo lặp)"));
  EXPECT_EQ(child<QPushButton>("removePushButton")->text(), QStringLiteral("&1. Loại bỏ "));
  auto* grid = child<QTableView>("gridTableView");
  // Two code columns and the 10 figures set by the fixture.
  EXPECT_EQ(grid->model()->columnCount(), 12);
  EXPECT_EQ(grid->model()->headerData(1, Qt::Horizontal).toString(), QStringLiteral("STTDòng"));
}

// The two-word captions read on one line, and a duplicate, which breaks no
// rule, still says in the error box what is wrong with it.
class CheckCorrectViewDuplicateTest : public CheckCorrectViewTest {
 public:
  void SetUp() override {
    // Both records carry the codes 05/07 and no figures, so the repeated key is the one thing
    // wrong with them.
    test::CheckWorkspace ws{"01C", {"c1>c2"}, {{"05", "07", 0}, {"05", "07", 0}}};
    ws.figures = 10;
    open(ws);
  }
};

TEST_F(CheckCorrectViewDuplicateTest, CaptionsOnOneLineAndTheDuplicateNamedInTheErrorBox) {
  // Finds a visible label by its exact text, trailing blank included, and gives its top edge in
  // window coordinates. A missing label records a failure by itself, so two results of -1
  // comparing equal cannot hide it.
  const auto top_of = [&](const QString& text) {
    for (QLabel* l : view->findChildren<QLabel*>())
      if (l->text() == text && l->isVisible()) return l->mapTo(view.get(), QPoint(0, 0)).y();
    ADD_FAILURE() << text.toStdString();
    return -1;
  };
  EXPECT_EQ(top_of(QStringLiteral("Phạm")), top_of(QStringLiteral("Vi")));
  EXPECT_EQ(top_of(QStringLiteral("những ")), top_of(QStringLiteral("Lỗi")));
  auto* duplicate = child<QLabel>("duplicateLabel");
  EXPECT_TRUE(duplicate->isVisible()) << "05/07 is keyed twice";
  EXPECT_EQ(duplicate->text().toStdString(), model->duplicate_caption());
  EXPECT_FALSE(child<QLabel>("rule1Label")->isVisible());
}

TEST_F(CheckCorrectView01CTest, AFigureTheFieldCannotHoldIsRefusedWithItsReason) {
  expect_refused_figures(*this);
}

TEST_F(CheckCorrectView01CTest, LeavingTheSearchLineBoxPadsASingleCharacter) {
  // The search boxes have to be shown first, since a hidden widget cannot take the focus.
  child<QPushButton>("searchPushButton")->click();
  QApplication::processEvents();
  auto* line = child<QLineEdit>("searchArticleLineEdit");
  line->setFocus();
  QTest::keyClicks(line, "7");
  // Tab moves the focus out of the box, and that is when "7" becomes "07". The model must receive
  // the padded text as well.
  QTest::keyClick(line, Qt::Key_Tab);
  QApplication::processEvents();
  EXPECT_EQ(line->text(), QStringLiteral("07"));
  EXPECT_EQ(model->search_article(), "07");
}

}  // namespace
}  // namespace th::checking
