// The browse window, offscreen: it shows the model's rows with the codes held
// at the left, a typed cell reaches the data file, a refused one stays in
// edit, and Ctrl+T or a click on a row's header sets and takes off the
// deletion mark.
#include "checking/browse_view.h"

#include <QApplication>
#include <QDialog>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QTableView>
#include <QTest>

#include <gtest/gtest.h>

#include "checking/browse_model.h"
#include "checking/check_fixtures.h"
#include "gui/model_tester.h"
#include "platform/ui/qt_frozen_table_view.h"
#include "platform/ui/qt_strings.h"
#include "platform/ui/scripted_ui.h"

namespace th::checking {
namespace {

using ui::to_qstring;

// The window shows records 3 and 1 of a three-record file, so row 0 is record 3 and row 1 is
// record 1. The tests rely on this to tell a row number from a record number.
class BrowseViewTest : public ::testing::Test {
 protected:
  // The set-up is here and not in a constructor because the ASSERT macros return from the
  // function, which a constructor does not allow.
  void SetUp() override {
    const auto path = root.path() / "H01A0609.F05";
    // The braces hold the figures c1, c2 and c3, so c1 is 1, 4 and 7 in records 1, 2 and 3.
    test::write_data_file(path, {{"05", "93", 0, false, {1, 2, 3}},
                                 {"05", "104", 0, false, {4, 5, 6}},
                                 {"07", "139a", 0, false, {7, 8, 9}}});
    auto opened = dbf::Table::open(path);
    ASSERT_TRUE(opened) << opened.error();
    data.emplace(std::move(opened).value());
    // Records 3 and 1 in that order, as a command that leaves record 2 out.
    model.emplace(*data, std::vector<std::uint32_t>{3, 1}, GridColumns{3},
                  "C:\\huyen\\H01A0609.F05", ui);
    view = browse_view().make(*model, nullptr);
    ASSERT_TRUE(view);
    view->show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(view.get()));
    view->activateWindow();
    // QApplication::focusWidget() gives nothing while no window is active, and the tests use it to
    // find the cell editor.
    ASSERT_TRUE(QTest::qWaitForWindowActive(view.get()));
    grid = view->findChild<ui::QtFrozenTableView*>("browseTableView");
    ASSERT_NE(grid, nullptr);
    test::test_item_model(grid->model());
  }
  // The view goes first, because it still shows the model and the table behind it.
  void TearDown() override {
    view.reset();
    if (data) data->close();
  }

  // Makes a cell the current one, the grid holding the focus.
  void go_to(int row, int column) {
    grid->setFocus();
    grid->setCurrentIndex(grid->model()->index(row, column));
    QApplication::processEvents();
  }
  // F2 on a cell, the text typed, Enter; the delegate commits once events run.
  void type_into(int row, int column, const char* typed) {
    go_to(row, column);
    // After F2 the focus is in the cell's editor, so the keys that follow are sent to the focus
    // widget and not to the grid.
    QTest::keyClick(grid, Qt::Key_F2);
    QTest::keyClicks(QApplication::focusWidget(), typed);
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Return);
    QApplication::processEvents();
  }
  // The vertical header's text of a row: the deletion mark, or nothing.
  QString mark_of(int row) const {
    return grid->model()->headerData(row, Qt::Vertical, Qt::DisplayRole).toString();
  }

  // Members are destroyed in reverse order: view, model, table, and last the folder that holds the
  // file. The optionals allow them to be filled in SetUp.
  test::TempRoot root;
  ui::ScriptedUi ui;
  std::optional<dbf::Table> data;
  std::optional<BrowseModel> model;
  std::unique_ptr<QDialog> view;
  // Belongs to the view, so it must not be used once the view is reset.
  ui::QtFrozenTableView* grid = nullptr;
};

TEST_F(BrowseViewTest, ShowsTheModelsRowsWithTheCodesHeldAtTheLeft) {
  EXPECT_EQ(view->windowTitle(), to_qstring(model->title()));
  const auto* cells = grid->model();
  ASSERT_EQ(cells->rowCount(), 2);
  ASSERT_EQ(cells->columnCount(), model->grid().column_count());
  for (int c = 0; c < cells->columnCount(); ++c) {
    EXPECT_EQ(cells->headerData(c, Qt::Horizontal, Qt::DisplayRole).toString(),
              to_qstring(model->grid().caption(c)));
    for (int r = 0; r < 2; ++r)
      EXPECT_EQ(cells->index(r, c).data().toString(),
                to_qstring(model->cell_text(static_cast<std::size_t>(r), c)));
  }
  // Record 3 is the only one with unit 07, so the first cell proves which record heads the window.
  EXPECT_EQ(cells->index(0, 0).data().toString(), "07") << "the model's order, not the file's";
  // The overlay at the left must hide exactly the columns from kFrozenColumns on; the others are
  // the codes it holds in place.
  for (int c = 0; c < cells->columnCount(); ++c)
    EXPECT_EQ(grid->frozen()->isColumnHidden(c), c >= BrowseModel::kFrozenColumns) << c;
}

TEST_F(BrowseViewTest, ARefusedFigureStaysInEditWithItsReasonUntilEscGivesTheOldOneBack) {
  const int c1 = data->field("c1");
  auto* message = view->findChild<QLabel*>("cellProblemLabel");
  ASSERT_NE(message, nullptr);
  // Columns 0 and 1 are the codes, so column 2 is c1. Row 1 is record 1, whose c1 goes from 1 to
  // 42.
  type_into(1, 2, "42");
  EXPECT_EQ(data->number(1, c1), 42);
  EXPECT_TRUE(message->text().isEmpty());

  // Row 0 is record 3 with c1 at 7. The value 2.7 is refused, so 7 must still be in the file at
  // the end.
  type_into(0, 2, "2.7");
  auto* editor = qobject_cast<QLineEdit*>(QApplication::focusWidget());
  ASSERT_NE(editor, nullptr) << "Enter leaves the cell in edit";
  EXPECT_EQ(editor->text(), "2.7");
  const auto reason = model->cell_problem(2, "2.7");
  ASSERT_TRUE(reason);
  // Only the start is compared, so the label may say more after the model's reason.
  EXPECT_TRUE(message->text().startsWith(to_qstring(*reason))) << message->text().toStdString();
  // Neither keys nor a click on another cell leave it.
  for (const Qt::Key key : {Qt::Key_Tab, Qt::Key_Down, Qt::Key_Return}) {
    QTest::keyClick(editor, key);
    QApplication::processEvents();
    EXPECT_EQ(QApplication::focusWidget(), editor) << key;
  }
  // The click lands on another row and column; the current cell must still be the one being
  // edited.
  QTest::mouseClick(grid->viewport(), Qt::LeftButton, {},
                    grid->visualRect(grid->model()->index(1, 3)).center());
  QApplication::processEvents();
  EXPECT_EQ(grid->currentIndex(), grid->model()->index(0, 2));
  EXPECT_EQ(data->number(3, c1), 7) << "nothing is written";

  QTest::keyClick(editor, Qt::Key_Escape);
  QApplication::processEvents();
  // The editor may already be deleted here, so its address is compared and nothing is read through
  // it.
  EXPECT_NE(qobject_cast<QLineEdit*>(QApplication::focusWidget()), editor);
  EXPECT_EQ(grid->model()->index(0, 2).data().toString(), "7");
  EXPECT_TRUE(message->text().isEmpty());
  EXPECT_EQ(data->number(3, c1), 7);
}

TEST_F(BrowseViewTest, ACodeCellIsEditedOverTheColumnsHeldAtTheLeft) {
  // Column 1 is one of the held columns, so its editor must open in the overlay and not in the
  // grid beneath.
  go_to(0, 1);
  QTest::keyClick(grid, Qt::Key_F2);
  auto* editor = qobject_cast<QLineEdit*>(QApplication::focusWidget());
  ASSERT_NE(editor, nullptr);
  EXPECT_TRUE(grid->frozen()->isAncestorOf(editor)) << "an editor under the held columns is hidden";
  // Selected so that the typed text replaces the old code 139a and is not added to it.
  editor->selectAll();
  QTest::keyClicks(editor, "140");
  QTest::keyClick(editor, Qt::Key_Return);
  QApplication::processEvents();
  EXPECT_EQ(model->cell_text(0, 1), "140");
  EXPECT_TRUE(grid->hasFocus()) << "the keys come back to the grid";
}

TEST_F(BrowseViewTest, CtrlTAndTheRowHeaderToggleTheDeletionMark) {
  // Row 1 shows record 1, so the mark is looked for on record 1 of the table.
  go_to(1, 0);
  QTest::keyClick(grid, Qt::Key_T, Qt::ControlModifier);
  EXPECT_TRUE(data->deleted(1));
  EXPECT_FALSE(mark_of(1).isEmpty());
  // Lets any layout caused by the new header text finish before the positions are compared.
  QApplication::processEvents();
  EXPECT_EQ(grid->frozen()->x(), grid->viewport()->x()) << "the held columns stay over their own";
  EXPECT_TRUE(mark_of(0).isEmpty());
  QTest::keyClick(grid, Qt::Key_T, Qt::ControlModifier);
  EXPECT_FALSE(data->deleted(1));

  auto* header = grid->verticalHeader();
  // A point 5 pixels below the top of row 0's section, in the coordinates of the header's
  // viewport, which is where a scroll area receives its mouse events.
  const QPoint at(header->width() / 2, header->sectionViewportPosition(0) + 5);
  QTest::mouseClick(header->viewport(), Qt::LeftButton, {}, at);
  // A click on row 0 marks record 3, the record shown there, and a second click at the same point
  // takes the mark off.
  EXPECT_TRUE(data->deleted(3));
  EXPECT_FALSE(mark_of(0).isEmpty());
  QTest::mouseClick(header->viewport(), Qt::LeftButton, {}, at);
  EXPECT_FALSE(data->deleted(3));
  EXPECT_FALSE(data->deleted(2)) << "a record outside the window is never touched";
}

}  // namespace
}  // namespace th::checking
