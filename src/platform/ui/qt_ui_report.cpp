// The report half of QtUi: preview and printing through the report renderer.
#include <QDir>
#include <QLineEdit>
#include <QPrintDialog>
#include <QPrintPreviewDialog>
#include <QPrinter>
#include <QScreen>
#include <QStandardPaths>
#include <QTimer>
#include <QToolBar>
#include <QToolButton>
#include <algorithm>

#include "platform/report/pdf_author.h"
#include "platform/report/renderer.h"
#include "platform/ui/qt_dialog_frame.h"
#include "platform/ui/qt_main_window.h"
#include "platform/ui/qt_strings.h"
#include "platform/ui/qt_ui.h"

namespace th::ui {

namespace {

// Where a print to a file goes unless the user says otherwise: the user's
// documents folder (the home folder without one), named after the report.
QString print_file(const report::ReportJob& job) {
  QString folder = QStandardPaths::writableLocation(QStandardPaths::DocumentsLocation);
  if (folder.isEmpty() || !QDir(folder).exists()) folder = QDir::homePath();
  return QDir(folder).filePath(QString::fromStdString(report::print_file_name(job)) +
                               QStringLiteral(".pdf"));
}

// Left to itself Qt proposes print.pdf in the home folder. Without a real
// printer the printer writes PDF, and its file name is the proposal of every
// print dialog over it, the preview's too.
// The document's name is the report's title: the print queue shows it, and a
// print to a PDF file takes it for the file's Title.
void name_output(QPrinter& printer, const report::ReportJob& job) {
  printer.setDocName(QString::fromStdString(report::report_title(job)));
  if (printer.outputFormat() == QPrinter::PdfFormat) printer.setOutputFileName(print_file(job));
}

// Qt's preview has buttons for its pages but none that closes it: "Đóng"
// stands at the end of its tool bar, after Qt's own.
void add_close_button(QPrintPreviewDialog& preview) {
  auto* bar = preview.findChild<QToolBar*>();
  if (!bar) return;
  bar->addSeparator();
  QAction* close = bar->addAction(QStringLiteral("Đóng"), &preview, &QDialog::reject);
  close->setObjectName(QStringLiteral("closeAction"));
  close->setToolTip(QStringLiteral("Đóng cửa sổ xem trước (Esc)"));
  if (auto* button = qobject_cast<QToolButton*>(bar->widgetForAction(close))) {
    button->setObjectName(QStringLiteral("closeToolButton"));
    button->setToolButtonStyle(Qt::ToolButtonTextOnly);
  }
}

// The box of the file printed to shows the whole path, not only its end: as
// wide as the path, within the screen, and read from its start.
void show_whole(QLineEdit& box) {
  int wide =
      box.fontMetrics().horizontalAdvance(box.text()) + 4 * box.fontMetrics().averageCharWidth();
  if (const QScreen* screen = box.screen())
    wide = std::min(wide, screen->availableGeometry().width() * 2 / 3);
  box.setMinimumWidth(wide);
  box.setCursorPosition(0);
}

}  // namespace

void QtUi::preview_report(const report::ReportJob& job) {
  const Result<QPageLayout> layout = report::page_layout(job);
  if (!layout) {
    stop_box(layout.error());
    return;
  }
  QPrinter printer(QPrinter::HighResolution);
  printer.setPageLayout(layout.value());
  name_output(printer, job);
  QPrintPreviewDialog preview(&printer, owner());
  close_box_only(preview);
  preview.setWindowTitle(QString::fromStdString(report::report_title(job)));
  add_close_button(preview);
  // At its own size the preview shows an A3 page too small to read.
  if (const QScreen* screen = window_.screen()) preview.setGeometry(screen->availableGeometry());
  preview.setWindowState(preview.windowState() | Qt::WindowMaximized);
  std::string failure;
  QObject::connect(&preview, &QPrintPreviewDialog::paintRequested, &preview, [&](QPrinter* target) {
    const Status rendered = report::render(job, *target);
    if (rendered || !failure.empty()) return;
    // The message waits until the preview is gone: a box opened
    // from inside its painting would stack a modal on a modal.
    failure = rendered.error;
    QTimer::singleShot(0, &preview, &QDialog::reject);
  });
  preview.exec();
  if (!failure.empty()) stop_box(failure);
}

bool QtUi::print_report(const report::ReportJob& job) {
  const Result<QPageLayout> layout = report::page_layout(job);
  if (!layout) {
    stop_box(layout.error());
    return false;
  }
  QPrinter printer(QPrinter::HighResolution);
  printer.setPageLayout(layout.value());
  name_output(printer, job);
  QPrintDialog choice(&printer, owner());
  close_box_only(choice);
  // With a real printer chosen, the file box still proposes a file of its own
  // (Qt's print widget names it "filename") for a switch to printing to a file.
  if (auto* file_box = choice.findChild<QLineEdit*>(QStringLiteral("filename"))) {
    if (printer.outputFormat() != QPrinter::PdfFormat) file_box->setText(print_file(job));
    show_whole(*file_box);
  }
  if (choice.exec() != QDialog::Accepted) return false;
  if (const Status printed = report::render(job, printer); !printed) {
    stop_box(printed.error);
    return true;
  }
  // A print to a PDF file names its author as the PDFs the program writes do.
  if (printer.outputFormat() == QPrinter::PdfFormat && !printer.outputFileName().isEmpty()) {
    if (const std::string author = report::report_author(job); !author.empty())
      // The print is made; a file the author cannot be added to keeps it without.
      (void)report::add_pdf_author(to_path(printer.outputFileName()), author);
  }
  return true;
}

}  // namespace th::ui
