// Preview and printing of report jobs through QtUi.
#include <QApplication>
#include <QMessageBox>
#include <QPrintDialog>
#include <QPrintPreviewDialog>
#include <QPrintPreviewWidget>
#include <QPrinter>
#include <QTemporaryDir>
#include <QTimer>
#include <QToolButton>
#include <filesystem>
#include <fstream>

#include <gtest/gtest.h>

#include "gui/modal_answer.h"
#include "platform/ui/qt_main_window.h"
#include "platform/ui/qt_ui.h"

namespace th::ui {
namespace {

using test::ModalAnswer;

// Each test gets its own folder, window and Ui. A ModalAnswer has to exist before the call that
// opens the dialog, because that call returns only once the dialog is closed.
class QtUiReportTest : public ::testing::Test {
 protected:
  QtUiReportTest() : ui_(window_) {}

  // A job over a layout whose head is head and whose body lists the rows.
  report::ReportJob job(const std::string& head, const std::string& body) {
    const std::filesystem::path file =
        std::filesystem::path(dir_.path().toStdString()) / "Mau.html";
    // The stream is a temporary, closed at the end of the statement, so the layout is complete on
    // disk before a test uses it.
    std::ofstream(file) << "<html><head>" << head << "</head><body>" << body << "</body></html>";
    report::ReportJob out;
    out.layout_file = file;
    out.layout_name = "Mau";
    out.columns = {"DL"};
    // Five rows of one numeric cell, 0 to 4, matching the single column.
    for (int i = 0; i < 5; ++i) out.rows.push_back({{std::to_string(i), true}});
    return out;
  }
  static constexpr const char* kRows = "{{#rows}}<p>{{dl}}</p>{{/rows}}";

  QTemporaryDir dir_;
  // Declared before ui_, which is constructed with it and so is destroyed first.
  QtMainWindow window_;
  QtUi ui_;
};

TEST_F(QtUiReportTest, Preview_ShowsThePagesOnTheLayoutsPaper) {
  int pages = 0;
  QPageLayout layout;
  ModalAnswer<QPrintPreviewDialog> answer([&](QPrintPreviewDialog* preview) {
    // A failed assertion in here leaves only the callback; pages then stays 0 and the check after
    // the call fails as well.
    auto* pages_widget = preview->findChild<QPrintPreviewWidget*>();
    ASSERT_NE(pages_widget, nullptr);
    // Has the pages drawn now, so that pageCount() does not depend on whether the preview has
    // painted yet.
    pages_widget->updatePreview();
    pages = pages_widget->pageCount();
    layout = preview->printer()->pageLayout();
  });
  ui_.preview_report(job(R"(<meta name="page" content="A3 landscape">)", kRows));
  ASSERT_TRUE(answer.seen());
  EXPECT_GE(pages, 1);
  EXPECT_EQ(layout.pageSize().id(), QPageSize::A3);
  EXPECT_EQ(layout.orientation(), QPageLayout::Landscape);
}

// The preview is titled after the report, and its tool bar ends in a "Đóng"
// button that closes it.
TEST_F(QtUiReportTest, Preview_IsTitledAfterTheReportAndClosedByItsButton) {
  window_.setWindowTitle(QStringLiteral("Korvanta huyện Sơn Lâm"));
  QString title;
  bool closed_by_button = false;
  ModalAnswer<QPrintPreviewDialog> answer([&](QPrintPreviewDialog* preview) {
    title = preview->windowTitle();
    auto* button = preview->findChild<QToolButton*>(QStringLiteral("closeToolButton"));
    ASSERT_NE(button, nullptr);
    EXPECT_EQ(button->text(), QStringLiteral("Đóng"));
    button->click();
    closed_by_button = !preview->isVisible();
    if (!closed_by_button) preview->reject();
  });
  ui_.preview_report(job(R"(<meta name="title" content="BIỂU TỔNG HỢP CHUNG">)", kRows));
  ASSERT_TRUE(answer.seen());
  EXPECT_EQ(title, QStringLiteral("BIỂU TỔNG HỢP CHUNG"));
  EXPECT_TRUE(closed_by_button);
}

TEST_F(QtUiReportTest, Preview_ALayoutThatCannotBeReadIsReportedInAStopBox) {
  report::ReportJob missing = job("", kRows);
  // Points to a name that was not written in the same folder; the job is otherwise valid.
  missing.layout_file.replace_filename("KhongCo.html");
  QString shown;
  ModalAnswer<QMessageBox> answer([&](QMessageBox* box) {
    EXPECT_EQ(box->icon(), QMessageBox::Critical);
    shown = box->text();
  });
  ui_.preview_report(missing);
  ASSERT_TRUE(answer.seen());
  EXPECT_TRUE(shown.contains("KhongCo.html")) << shown.toStdString();
}

TEST_F(QtUiReportTest, Preview_ARenderFaultClosesThePreviewAndIsReported) {
  // The preview must close by itself for the stop box to come; one still open
  // after a long while is closed here, so that the fault fails the test instead of hanging it.
  bool left_open = false;
  QObject guard;
  QTimer::singleShot(3000, &guard, [&] {
    if (auto* preview = qobject_cast<QPrintPreviewDialog*>(QApplication::activeModalWidget())) {
      left_open = true;
      preview->reject();
    }
  });
  QString shown;
  ModalAnswer<QMessageBox> answer([&](QMessageBox* box) { shown = box->text(); });
  ui_.preview_report(job("", "{{#rows}}<p>{{dl}}</p>"));
  EXPECT_FALSE(left_open);
  ASSERT_TRUE(answer.seen());
  EXPECT_TRUE(shown.contains("Mau.html")) << shown.toStdString();
}

// Windows' print dialog is its own, not Qt's widgets: a test cannot answer it.
#ifdef _WIN32
#define SKIP_NATIVE_PRINT_DIALOG() GTEST_SKIP() << "the print dialog is Windows' own"
#else
#define SKIP_NATIVE_PRINT_DIALOG() (void)0
#endif

TEST_F(QtUiReportTest, Print_ACancelledChoicePrintsNothing) {
  SKIP_NATIVE_PRINT_DIALOG();
  const QString pdf = dir_.filePath("out.pdf");
  ModalAnswer<QPrintDialog> answer(
      [&](QPrintDialog* choice) { choice->printer()->setOutputFileName(pdf); });
  EXPECT_FALSE(ui_.print_report(job("", kRows)));
  EXPECT_TRUE(answer.seen());
  EXPECT_FALSE(QFile::exists(pdf));
}

TEST_F(QtUiReportTest, Print_TheChosenPrinterGetsTheJob) {
  SKIP_NATIVE_PRINT_DIALOG();
  const QString pdf = dir_.filePath("out.pdf");
  ModalAnswer<QPrintDialog> answer([&](QPrintDialog* choice) {
    choice->accept();
    // Accepting puts the dialog's own choices on the printer; the file comes after.
    choice->printer()->setOutputFileName(pdf);
  });
  QString stopped;
  ModalAnswer<QMessageBox> no_fault([&](QMessageBox* box) { stopped = box->text(); });
  EXPECT_TRUE(ui_.print_report(job("", kRows)));
  EXPECT_TRUE(answer.seen());
  EXPECT_EQ(stopped, "");
  EXPECT_GT(QFileInfo(pdf).size(), 0);
}

}  // namespace
}  // namespace th::ui
