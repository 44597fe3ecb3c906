// A day's work on the demo with the keyboard alone, through the real window,
// menus and dialogs: no mouse event is sent. The dialogs open modally one
// inside another, so the keys are played from the event loop by a script
// whose every step waits for its window before it types.
//
// With TH_SHOT_DIR set, the main dialogs are saved there as pictures when they
// are reached (the screenshots of the dialogs at a scale or font size are
// made so, under xvfb-run).
#include <QAbstractItemView>
#include <QApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QLineEdit>
#include <QMenu>
#include <QMenuBar>
#include <QMessageBox>
#include <QPrintDialog>
#include <QScreen>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "app/views.h"
#include "platform/text/xbase_text.h"
#include "platform/ui/qt_focus_style.h"
#include "platform/ui/qt_main_window.h"
#include "platform/ui/qt_ui.h"
#include "session/demo_workspace_fixture.h"
#include "shell/startup.h"

namespace th::app {
namespace {

namespace fs = std::filesystem;

// The window on top when it is a W and has the keyboard.
template <class W>
W* on_top() {
  QWidget* modal = QApplication::activeModalWidget();
  return modal && modal == QApplication::activeWindow() && QApplication::focusWidget()
             ? qobject_cast<W*>(modal)
             : nullptr;
}

// The steps of a user's work: each waits until its window is there, then types.
class KeyScript {
 public:
  using Ready = std::function<bool()>;
  using Keys = std::function<void()>;

  explicit KeyScript(QWidget& window) : window_(window) {}

  /// Adds a step: when ready() holds, keys() types.
  void then(std::string what, Ready ready, Keys keys) {
    steps_.push_back({std::move(what), std::move(ready), std::move(keys), {}, false});
  }

  /// Adds a step that answers every message box with Enter until until()
  /// holds; with expected, at least one box must come first.
  void answer_boxes(std::string what, Ready until, bool expected = true) {
    steps_.push_back({std::move(what), {}, {}, std::move(until), expected});
  }

  /// Plays every step; a step that waits too long ends the test program, since
  /// the modal dialogs it is stuck in cannot be unwound.
  void play() {
    clock_.start();
    poll();
  }
  bool done() const { return next_ == steps_.size(); }

  // The keys, sent where the keyboard sends them: to an open popup menu, else
  // to the widget with the focus, else to the window on top.
  void key(Qt::Key k, Qt::KeyboardModifiers mods = Qt::NoModifier) {
    QTest::keyClick(target(), k, mods);
  }
  void alt(Qt::Key k) { key(k, Qt::AltModifier); }
  void ctrl(Qt::Key k) { key(k, Qt::ControlModifier); }
  void type(const QString& text) { QTest::keyClicks(target(), text); }

 private:
  struct Step {
    std::string what;
    Ready ready;
    Keys keys;
    Ready until;    // of a step answering message boxes
    bool expected;  // at least one box comes
  };

  // How long a step may wait for its window: a minute, or TH_SCRIPT_WAIT ms.
  static int timeout_ms() {
    bool ok = false;
    const int ms = qEnvironmentVariableIntValue("TH_SCRIPT_WAIT", &ok);
    return ok ? ms : 60000;
  }

  QWidget* target() const {
    if (QWidget* popup = QApplication::activePopupWidget()) return popup;
    if (QWidget* focus = QApplication::focusWidget()) return focus;
    if (QWidget* modal = QApplication::activeModalWidget()) return modal;
    return &window_;
  }

  void poll() {
    if (done()) return;
    Step& step = steps_[next_];
    if (clock_.elapsed() > timeout_ms()) {
      const QWidget* modal = QApplication::activeModalWidget();
      std::fprintf(stderr, "Stuck before the step \"%s\"; on top: %s \"%s\", focus in %s\n",
                   step.what.c_str(), modal ? modal->metaObject()->className() : "the window",
                   modal ? modal->windowTitle().toUtf8().constData() : "",
                   QApplication::focusWidget()
                       ? QApplication::focusWidget()->objectName().toUtf8().constData()
                       : "nothing");
      std::fprintf(stderr, "  active: %s\n",
                   QApplication::activeWindow()
                       ? QApplication::activeWindow()->metaObject()->className()
                       : "none");
      for (const QWidget* w : QApplication::topLevelWidgets())
        if (w->isVisible())
          std::fprintf(stderr, "  shown: %s \"%s\"%s\n", w->metaObject()->className(),
                       w->windowTitle().toUtf8().constData(), w->isModal() ? " (modal)" : "");
      std::fflush(stderr);
      std::_Exit(1);
    }
    // The next poll is set before the keys: they may open a dialog whose
    // event loop runs the steps that follow.
    QTimer::singleShot(20, [this] { poll(); });
    // A window manager gives the window below its activation back when the
    // dialog over it closes; the offscreen platform has none to do it.
    if (!QApplication::activeWindow() && !QApplication::activePopupWidget()) {
      QWidget* below = QApplication::activeModalWidget();
      (below ? below : &window_)->activateWindow();
      return;
    }
    if (step.until) {
      if (on_top<QMessageBox>()) {
        clock_.restart();
        step.expected = false;
        key(Qt::Key_Return);
      } else if (!step.expected && step.until()) {
        ++next_;
      }
      return;
    }
    if (!step.ready()) return;
    ++next_;
    clock_.restart();
    if (qEnvironmentVariableIsSet("TH_SCRIPT_TRACE"))
      std::fprintf(stderr, "step: %s\n", step.what.c_str());
    step.keys();
  }

  QWidget& window_;
  std::vector<Step> steps_;
  std::size_t next_ = 0;
  QElapsedTimer clock_;
};

// The dialog on top, when it holds a widget of that object name and has the focus.
QWidget* dialog_with(const char* child) {
  QWidget* modal = QApplication::activeModalWidget();
  if (!modal || !modal->findChild<QWidget*>(QString::fromLatin1(child))) return nullptr;
  QWidget* focus = QApplication::focusWidget();
  return focus && (focus == modal || modal->isAncestorOf(focus)) ? modal : nullptr;
}

// The main window shows the menu bar whose first pad is pad, and nothing above it.
bool menu_shown(QMainWindow& window, const char* pad) {
  if (QApplication::activeModalWidget() || QApplication::activePopupWidget()) return false;
  const auto actions = window.menuBar()->actions();
  return window.menuBar()->isVisible() && !actions.isEmpty() &&
         actions.front()->text().remove(u'&').startsWith(QString::fromUtf8(pad));
}

// Saves the dialog on top as TH_SHOT_DIR/name.png, and the screen as
// name_screen.png, when that is set.
void shot(const char* name) {
  const QByteArray dir = qgetenv("TH_SHOT_DIR");
  QWidget* modal = QApplication::activeModalWidget();
  if (dir.isEmpty() || !modal) return;
  QApplication::processEvents();
  const QDir to(QString::fromLocal8Bit(dir));
  modal->grab().save(to.filePath(QString::fromLatin1(name) + ".png"));
  // The whole screen too, where the dialog stands among the others.
  if (QScreen* screen = modal->screen())
    screen->grabWindow(0).save(to.filePath(QString::fromLatin1(name) + "_screen.png"));
}

struct Record {
  std::string dv, code;
  std::vector<std::string> figures;
  int loi;
};

std::vector<Record> records(const testing::DemoWorkspace& ws, const char* file, const char* code) {
  auto t = ws.open(files::LogicalPath{file});
  std::vector<Record> out;
  for (std::uint32_t r = 1; r <= t.record_count(); ++r) {
    Record rec{std::string(text::trim(t.text(r, t.field("dv")))),
               std::string(text::trim(t.text(r, t.field(code)))),
               {},
               static_cast<int>(t.number(r, t.field("loi")))};
    for (int c = 1; c <= 3; ++c)
      rec.figures.emplace_back(text::trim(t.text(r, t.field("c" + std::to_string(c)))));
    out.push_back(rec);
  }
  return out;
}

TEST(DayByKeys, ADaysWorkOnTheDemoIsDoneWithTheKeyboardAlone) {
#ifdef _WIN32
  GTEST_SKIP() << "the day prints through the print dialog, which is Windows' own";
#endif
  testing::DemoWorkspace ws;
  QTemporaryDir home, backup;
  ASSERT_TRUE(home.isValid() && backup.isValid());
  // Prints to a file go to the home folder without a documents folder.
  const QByteArray old_home = qgetenv("HOME");
  qputenv("HOME", home.path().toLocal8Bit());

  session::Context ctx = ws.context();
  ui::install_focus_style(*qApp);  // as the program does
  ui::QtMainWindow window;
  ui::QtUi ui(window, views());
  window.resize(1024, 700);
  window.show();
  ASSERT_TRUE(QTest::qWaitForWindowActive(&window));
  shell::start_program(ctx, ui);

  KeyScript s(window);
  // A command of the form family's menu bar: Alt and the digit of its pad,
  // then the digit of each item down to it, each typed into a menu that has
  // just opened.
  const auto command = [&](const std::string& what, Qt::Key pad,
                           const std::vector<Qt::Key>& items) {
    auto typed_into = std::make_shared<QWidget*>(nullptr);
    s.then(
        what, [&] { return menu_shown(window, "1. Cập nhật"); }, [&s, pad] { s.alt(pad); });
    for (const Qt::Key item : items)
      s.then(
          what,
          [typed_into] {
            QWidget* menu = QApplication::activePopupWidget();
            return qobject_cast<QMenu*>(menu) && menu != *typed_into;
          },
          [&s, item, typed_into] {
            *typed_into = QApplication::activePopupWidget();
            s.key(item);
          });
  };
  QString corrected_dv, corrected_dl;  // the row whose Cột 1 becomes 7

  // The period and form 01A.
  s.then(
      "choose", [&] { return menu_shown(window, "1. Chọn"); }, [&] { s.alt(Qt::Key_1); });
  s.then(
      "period", [] { return dialog_with("formComboBox"); },
      [&] {
        shot("batdau");
        s.alt(Qt::Key_T);  // the month
        s.type("6");
        s.alt(Qt::Key_N);  // the year
        s.ctrl(Qt::Key_A);
        s.type("2009");
        s.alt(Qt::Key_B);  // the form
        s.type("0");       // the first form beginning with 0: 01A
        s.alt(Qt::Key_1);
      });

  // Two records through the entry dialog: one keyed, one from the lookup.
  command("entry", Qt::Key_1, {Qt::Key_1});
  s.then(
      "first record", [] { return dialog_with("articleLineEdit"); },
      [&] {
        s.type("83");
        s.key(Qt::Key_Return);
        s.type("5");
        s.key(Qt::Key_Tab);
        s.type("3");
        shot("entry");
        s.key(Qt::Key_Plus);  // "1.Tiếp Đv này"
        s.type("x");
        s.key(Qt::Key_Tab);  // no such article: the lookup
      });
  s.then(
      "lookup", [] { return dialog_with("codeTreeView"); },
      [&] {
        shot("lookup");
        s.key(Qt::Key_Down);
        s.key(Qt::Key_Down);  // 78, 79, then 80: one the office has not keyed
        s.key(Qt::Key_Return);
      });
  s.then(
      "second record",
      [] { return dialog_with("column1LineEdit") && !dialog_with("codeTreeView"); },
      [&] {
        s.type("4");
        s.key(Qt::Key_Minus);  // "0. Thoát "
      });

  // Check and correct: a figure changed, an error skipped, saved; the error
  // listing printed from page 2.
  command("check", Qt::Key_1, {Qt::Key_2, Qt::Key_1});
  s.then(
      "correct", [] { return dialog_with("gridTableView"); },
      [&] {
        shot("check");
        auto* grid =
            QApplication::activeModalWidget()->findChild<QAbstractItemView*>("gridTableView");
        const QModelIndex row = grid->currentIndex();
        corrected_dv = row.siblingAtColumn(0).data().toString().trimmed();
        corrected_dl = row.siblingAtColumn(1).data().toString().trimmed();
        s.key(Qt::Key_Right);
        s.key(Qt::Key_Right);  // Cột 1
        s.type("7");
        s.key(Qt::Key_Return);
        s.key(Qt::Key_Down);  // the row check runs on the next row
        s.alt(Qt::Key_5);     // "5. Tạm bỏ qua lỗi "
      });
  s.then(
      "skip reason", [] { return dialog_with("reasonLineEdit"); },
      [&] {
        s.type("da doi chieu ho so");  // the keys of QTest type ASCII only
        s.key(Qt::Key_Return);         // "1. Đồng ý"
      });
  s.then(
      "save", [] { return dialog_with("gridTableView"); },
      [&] {
        QTest::qWait(300);  // the access key clicks after a short animation
        s.alt(Qt::Key_4);   // "4. Lưu lại sửa đổi (Ctrl+W)"
        QTest::qWait(300);
        s.ctrl(Qt::Key_PageDown);  // page 2
      });
  s.then(
      "page 2",
      [] {
        QWidget* d = dialog_with("pageTwoLeavePushButton");
        return d && d->findChild<QWidget*>("pageTwoLeavePushButton")->hasFocus();
      },
      [&] {
        shot("check_page2");
        s.alt(Qt::Key_M);  // "  Mọi lỗi": the listing
      });
  s.then(
      "listing print", [] { return dialog_with("acceptPushButton"); },
      [&] {
        shot("output_listing");
        s.alt(Qt::Key_K);  // "Điều khiển in"
        s.alt(Qt::Key_1);
      });
  s.then(
      "printer", [] { return on_top<QPrintDialog>() != nullptr; },
      [&] {
        shot("print_dialog");
        s.key(Qt::Key_Return);
      });
  s.then(
      "listing done", [] { return dialog_with("acceptPushButton") && !on_top<QPrintDialog>(); },
      [&] { s.alt(Qt::Key_0); });
  s.then(
      "leave check", [] { return dialog_with("pageTwoLeavePushButton"); },
      [&] { s.alt(Qt::Key_0); });

  // Totals by article: the spreadsheet, then the print to PDF.
  command("totals", Qt::Key_2, {Qt::Key_1});
  s.then(
      "totals xls", [] { return dialog_with("exportRadioButton"); },
      [&] {
        shot("output_totals");
        s.alt(Qt::Key_T);  // "Tạo tệp excel"
        s.alt(Qt::Key_1);
      });
  s.answer_boxes("xls written", [] { return dialog_with("exportRadioButton") != nullptr; });
  s.then(
      "totals pdf", [] { return dialog_with("exportRadioButton"); },
      [&] {
        s.alt(Qt::Key_K);
        s.alt(Qt::Key_1);
      });
  s.then(
      "totals printer", [] { return on_top<QPrintDialog>() != nullptr; },
      [&] { s.key(Qt::Key_Return); });
  s.then(
      "totals done", [] { return dialog_with("exportRadioButton") && !on_top<QPrintDialog>(); },
      [&] { s.alt(Qt::Key_0); });

  // A backup into a folder typed in the folder box.
  command("backup", Qt::Key_1, {Qt::Key_4});
  s.then(
      "backup", [] { return dialog_with("folderLineEdit"); },
      [&] {
        s.alt(Qt::Key_M);  // "Thư mục nhận:"
        s.ctrl(Qt::Key_A);
        s.type(backup.path());
        shot("backup");
        s.alt(Qt::Key_1);
      });
  s.answer_boxes("backup notices", [] { return dialog_with("folderLineEdit") != nullptr; });
  s.then(
      "backup done", [] { return dialog_with("folderLineEdit"); }, [&] { s.alt(Qt::Key_0); });
  s.answer_boxes(
      "after the backup", [&] { return menu_shown(window, "1. Cập nhật"); }, false);

  // 01C in short: one line keyed, its check opened and left.
  s.then(
      "leave 01A", [&] { return menu_shown(window, "1. Cập nhật"); }, [&] { s.alt(Qt::Key_0); });
  s.then(
      "choose 01C", [] { return dialog_with("formComboBox"); },
      [&] {
        s.alt(Qt::Key_B);
        s.type("01C");  // typed at once, the list finds the form
        shot("batdau_01c");
        s.alt(Qt::Key_1);
      });
  command("line entry", Qt::Key_1, {Qt::Key_1});
  s.then(
      "line", [] { return dialog_with("articleLineEdit"); },
      [&] {
        s.type("3");  // becomes 03, a line the office has not keyed
        s.key(Qt::Key_Return);
        s.type("2");
        shot("entry_01c");
        s.key(Qt::Key_Minus);
      });
  command("01C check", Qt::Key_1, {Qt::Key_2});
  s.then(
      "01C check", [] { return dialog_with("gridTableView"); },
      [&] {
        shot("check_01c");
        QTest::qWait(200);
        s.alt(Qt::Key_0);
      });

  // The end of the day.
  s.then(
      "leave 01C", [&] { return menu_shown(window, "1. Cập nhật"); }, [&] { s.alt(Qt::Key_0); });
  s.then(
      "leave the program", [] { return dialog_with("formComboBox"); }, [&] { s.alt(Qt::Key_0); });

  QEventLoop loop;
  QTimer until_done;
  QObject::connect(&until_done, &QTimer::timeout, [&] {
    if (s.done() && !QApplication::activeModalWidget()) loop.quit();
  });
  until_done.start(50);
  s.play();
  loop.exec();
  qputenv("HOME", old_home);
  ASSERT_TRUE(s.done());

  const auto a = records(ws, "C:\\huyen\\B01A_09\\Data\\H01A0609.F05", "dl");
  const auto keyed = [&](const std::string& code) {
    return std::count_if(a.begin(), a.end(),
                         [&](const Record& r) { return r.dv == "05" && r.code == code; });
  };
  EXPECT_EQ(keyed("83"), 1) << "the article keyed";
  EXPECT_EQ(keyed("80"), 1) << "the article chosen in the lookup";
  const auto corrected = std::find_if(a.begin(), a.end(), [&](const Record& r) {
    return QString::fromStdString(r.dv) == corrected_dv &&
           QString::fromStdString(r.code) == corrected_dl;
  });
  ASSERT_NE(corrected, a.end());
  EXPECT_EQ(corrected->figures[0], "7") << "the figure changed in the grid";
  EXPECT_TRUE(std::any_of(a.begin(), a.end(), [](const Record& r) { return r.loi == 2; }))
      << "an error skipped";

  const auto c = records(ws, "C:\\huyen\\B01C_09\\Data\\H01C0609.F05", "sttdong");
  EXPECT_TRUE(std::any_of(c.begin(), c.end(), [](const Record& r) {
    return r.dv == "05" && r.code == "03" && r.figures[0] == "2";
  })) << "the 01C line keyed";

  EXPECT_EQ(QDir(home.path()).entryList({"*.pdf"}, QDir::Files).size(), 2)
      << "the error listing and the totals printed to PDF";
  const auto spreadsheets =
      std::count_if(fs::recursive_directory_iterator(ws.root()), fs::recursive_directory_iterator(),
                    [](const fs::directory_entry& e) { return e.path().extension() == ".xls"; });
  EXPECT_EQ(spreadsheets, 1) << "the totals spreadsheet";
  EXPECT_TRUE(fs::exists(fs::path(backup.path().toStdString()) / "H01A0609.F05")) << "the backup";
}

}  // namespace
}  // namespace th::app
