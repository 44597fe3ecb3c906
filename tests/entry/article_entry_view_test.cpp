/*
 * Runs the real Qt dialog over an ArticleEntryModel and checks that the widgets show what the
 * model says and pass on what the user does. Keys go to whichever widget has the focus, so the
 * tests follow the same path as a user at the keyboard, and the focus itself is part of what is
 * tested. Messages, beeps and lookups still go to ScriptedUi, and stored figures are read back
 * from the workspace's file.
 */
#include "entry/article_entry_view.h"

#include <gtest/gtest.h>
#include <QApplication>
#include <QClipboard>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTest>
#include <QValidator>

#include "entry/entry_fixture.h"
#include "platform/ui/scripted_ui.h"

namespace th::entry {
namespace {

// Finds a widget by object name and type, and throws with the name when there is none. A renamed
// widget then fails its test with a clear message instead of a null pointer being used. These
// names are therefore a contract between the view and the tests.
template <class W>
W* child(QWidget& view, const QString& name) {
  auto* w = view.findChild<W*>(name);
  if (!w) throw std::runtime_error("no widget " + name.toStdString());
  return w;
}

QLineEdit* column(QWidget& view, int n) {
  return child<QLineEdit>(view, QStringLiteral("column%1LineEdit").arg(n));
}

// The window must be active before a test goes on: Qt reports no focus widget for an inactive
// application, and the typing helpers send their keys to that widget. The view works on the
// caller's model, so each test declares the model first and the view is destroyed before it.
std::unique_ptr<QDialog> open_view(ArticleEntryModel& model) {
  auto view = article_entry_view().make(model, nullptr);
  view->show();
  view->activateWindow();
  if (!QTest::qWaitForWindowActive(view.get())) throw std::runtime_error("not active");
  return view;
}

// Types into whatever box has the focus, as the user at the keyboard does.
void type(const QString& keys) {
  // The focus widget is asked for again for each character, because a bound key can move the focus
  // in the middle of a text, as the plus in "5+" does.
  for (const QChar c : keys) QTest::keyClicks(QApplication::focusWidget(), QString(c));
}
void press(Qt::Key key) {
  QTest::keyClick(QApplication::focusWidget(), key);
}

// Checks the fixed texts and the number of columns for three article forms. The ampersand in a
// button's text makes the character after it the access key, so Alt+1 and Alt+0 press the two
// buttons.
TEST(ArticleEntryView, CaptionsAccessKeysTooltipsAndColumnsOfTheForm) {
  for (const auto& [form, shown] : {std::pair{"01A", 34}, {"07", 19}, {"09", 22}}) {
    test::EntryWorkspace ws(form);
    ws.write_data({});
    ui::ScriptedUi ui;
    ArticleEntryModel model(ws.ctx, ui);
    auto view = open_view(model);
    EXPECT_EQ(view->windowTitle(), QStringLiteral("Korvanta"));
    EXPECT_FALSE(view->windowFlags() & Qt::WindowCloseButtonHint);
    EXPECT_EQ(
        child<QLabel>(*view, "contextLabel")->text(),
        QString::fromUtf8("Cập nhật biểu ") + form + QString::fromUtf8(" -  Thống kê:  6/09"));
    EXPECT_EQ(child<QLabel>(*view, "noteLabel")->text(),
              QStringLiteral("Điều luật 1985 thêm dấu *"));
    EXPECT_EQ(child<QLabel>(*view, "previousArticleLabel")->text(),
              QStringLiteral("Điều luật trước:"));
    EXPECT_EQ(child<QLabel>(*view, "unitLabel")->text(), QStringLiteral("Mã đơn vị"));
    EXPECT_EQ(child<QLabel>(*view, "articleLabel")->text(), QStringLiteral("Điều luật"));
    auto* unit = child<QLineEdit>(*view, "unitLineEdit");
    EXPECT_TRUE(unit->isReadOnly());
    EXPECT_EQ(unit->text(), QStringLiteral("05"));
    auto* next = child<QPushButton>(*view, "nextPushButton");
    EXPECT_EQ(next->text(), QStringLiteral("&1.Tiếp Đv này"));
    EXPECT_EQ(next->toolTip(), QStringLiteral("Nhập tiếp Điều luật mới "));
    auto* exit = child<QPushButton>(*view, "exitPushButton");
    EXPECT_EQ(exit->text(), QStringLiteral("&0. Thoát "));
    EXPECT_EQ(exit->toolTip(), QStringLiteral("Kết thúc nhập"));
    int visible = 0;
    for (int n = 1; n <= ArticleEntryModel::kColumns; ++n) {
      // True only for a widget that is really on screen, which is why the view has to be shown
      // first. The label of a column must disappear together with its box.
      visible += column(*view, n)->isVisible();
      EXPECT_EQ(child<QLabel>(*view, QStringLiteral("column%1Label").arg(n))->isVisible(),
                n <= shown);
    }
    EXPECT_EQ(visible, shown) << form;
    EXPECT_EQ(child<QLabel>(*view, "column34Label")->text(), QStringLiteral("Cột 34"));
    EXPECT_EQ(QApplication::focusWidget(), child<QLineEdit>(*view, "articleLineEdit"));
  }
}

// Form 01C has no note label at all, while its unused columns exist and are hidden: the loop looks
// up every column, and a missing one would throw. Equal heights of columns 1 and 10 show that the
// row does not wrap.
TEST(ArticleEntryView, LineEntryOf01CShowsTheLineBoxAndTenColumnsInOneRow) {
  test::EntryWorkspace ws("01C");
  ws.write_data({});
  ui::ScriptedUi ui;
  ArticleEntryModel model(ws.ctx, ui);
  auto view = open_view(model);
  EXPECT_EQ(child<QLabel>(*view, "articleLabel")->text(), QStringLiteral("STT dòng"));
  EXPECT_EQ(view->findChild<QLabel*>("noteLabel"), nullptr);
  EXPECT_EQ(child<QLabel>(*view, "previousArticleLabel")->text(), QStringLiteral("STT dòng trước"));
  int visible = 0;
  for (int n = 1; n <= ArticleEntryModel::kColumns; ++n) visible += column(*view, n)->isVisible();
  EXPECT_EQ(visible, 10);
  EXPECT_EQ(column(*view, 10)->y(), column(*view, 1)->y());
  type("5");
  press(Qt::Key_Return);
  EXPECT_EQ(child<QLineEdit>(*view, "articleLineEdit")->text(), QStringLiteral("05"));
  EXPECT_EQ(QApplication::focusWidget(), column(*view, 1));
}

// Follows a whole entry by keyboard. Plus, minus and slash act as commands while a box has the
// focus, so they must reach the model and never become text, not even for a moment.
TEST(ArticleEntryView, PlusAppendsMinusEndsAndNoBoxEverHoldsABoundKey) {
  test::EntryWorkspace ws;
  ws.write_data({});
  ui::ScriptedUi ui;
  ArticleEntryModel model(ws.ctx, ui);
  auto view = open_view(model);
  bool bound_key_typed = false;
  // Watches every change of text in every box. Checking only the final texts would miss a
  // character that was inserted and then removed.
  for (auto* edit : view->findChildren<QLineEdit*>())
    QObject::connect(edit, &QLineEdit::textChanged, [&](const QString& t) {
      if (t.contains('+') || t.contains('-') || t.contains('/')) bound_key_typed = true;
    });
  auto* article = child<QLineEdit>(*view, "articleLineEdit");

  type("93");
  press(Qt::Key_Return);
  EXPECT_EQ(QApplication::focusWidget(), column(*view, 1));
  // The 5 has not been confirmed with Tab or Enter when the plus arrives, yet it must be stored:
  // it is expected in the first record at the end.
  type("5+");  // '+' presses "1.Tiếp Đv này"
  EXPECT_EQ(QApplication::focusWidget(), article);
  EXPECT_EQ(article->text(), QString());
  EXPECT_EQ(child<QLabel>(*view, "previousArticleLabel")->text(),
            QStringLiteral("Điều luật trước: 93"));
  EXPECT_EQ(ui.count("beep"), 1u);

  type("10/");  // '/' does nothing and is not typed
  press(Qt::Key_Tab);
  EXPECT_EQ(QApplication::focusWidget(), column(*view, 1));
  type("7");
  press(Qt::Key_Tab);
  EXPECT_EQ(QApplication::focusWidget(), column(*view, 2));
  type("8-");  // '-' ends the entry instead of typing a minus sign
  EXPECT_TRUE(model.closed());
  EXPECT_FALSE(view->isVisible());
  EXPECT_FALSE(bound_key_typed);
  for (auto* edit : view->findChildren<QLineEdit*>()) {  // nor pasted
    // The unit box is read-only and takes no typed or pasted text, so it is left out of the
    // validator check.
    if (edit->isReadOnly()) continue;
    int at = 0;
    QString pasted = QStringLiteral("9+-/");
    EXPECT_NE(edit->validator()->validate(pasted, at), QValidator::Acceptable)
        << edit->objectName().toStdString();
  }

  const auto records = ws.read_data();
  ASSERT_EQ(records.size(), 2u);
  EXPECT_EQ(records[0].dl, "93");
  EXPECT_EQ(records[0].c[0], 5);
  EXPECT_EQ(records[1].dl, "10");
  EXPECT_EQ(records[1].c[0], 7);
  EXPECT_EQ(records[1].c[1], 8);
}

// The mouse takes the focus out of the article box without a Tab or Enter. The article must still
// be tested, so the focus does not stay in the column clicked but goes to the unit box. Both beeps
// belong to the duplicate.
TEST(ArticleEntryView, ClickIntoAnotherBoxTestsTheArticleAndDuplicateGoesToTheUnitBox) {
  test::EntryWorkspace ws;
  ws.write_data({{"05", "93"}});
  ui::ScriptedUi ui;
  ArticleEntryModel model(ws.ctx, ui);
  auto view = open_view(model);
  type("93");
  QTest::mouseClick(column(*view, 1), Qt::LeftButton);
  QTest::qWait(20);  // the click is handed to the model once the focus change is over
  EXPECT_EQ(ui.count("beep"), 2u);
  EXPECT_EQ(QApplication::focusWidget(), child<QLineEdit>(*view, "unitLineEdit"));
  press(Qt::Key_Tab);
  EXPECT_EQ(QApplication::focusWidget(), child<QLineEdit>(*view, "articleLineEdit"));
}

// What the model refuses in a figure box never shows in it: a point typed
// stays out with the model's message, and a figure too long to store is not
// cut to the box's width.
TEST(ArticleEntryView, AFigureBoxShowsOnlyWhatTheModelTook) {
  test::EntryWorkspace ws;
  ws.write_data({});
  ui::ScriptedUi ui;
  ArticleEntryModel model(ws.ctx, ui);
  auto view = open_view(model);
  QLineEdit* box = column(*view, 2);
  box->setFocus();
  // The 1 is taken, the point is refused with one message, and the 5 is then added to what the box
  // held, which gives 15.
  type("1.5");
  EXPECT_EQ(box->text(), QStringLiteral("15"));
  EXPECT_EQ(ui.count("wait"), 1u);
  // With everything selected, the paste would replace the whole text. As the figure is refused,
  // the old 15 has to remain in the box and in the model.
  box->selectAll();
  QApplication::clipboard()->setText(QStringLiteral("12345678901234567890"));
  box->paste();
  EXPECT_EQ(box->text(), QStringLiteral("15"));
  EXPECT_EQ(model.column_text(2), "15");
  EXPECT_EQ(ui.count("wait"), 2u);
}

// QDialog normally closes on Escape, and close() is what the title bar would call. Both must leave
// the dialog open, so that the entry ends only in a way the model knows of and its tests of the
// record are not bypassed.
TEST(ArticleEntryView, TitleBarAndEscapeDoNotCloseIt) {
  test::EntryWorkspace ws;
  ws.write_data({});
  ui::ScriptedUi ui;
  ArticleEntryModel model(ws.ctx, ui);
  auto view = open_view(model);
  view->close();
  EXPECT_TRUE(view->isVisible());
  press(Qt::Key_Escape);
  EXPECT_TRUE(view->isVisible());
  EXPECT_FALSE(model.closed());
}

}  // namespace
}  // namespace th::entry
