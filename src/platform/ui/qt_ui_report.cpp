// The report half of QtUi: preview and printing through the report renderer.
#include <QPrintDialog>
#include <QPrintPreviewDialog>
#include <QPrinter>
#include <QScreen>
#include <QTimer>

#include "platform/report/renderer.h"
#include "platform/ui/qt_main_window.h"
#include "platform/ui/qt_ui.h"

namespace th::ui {

void QtUi::preview_report(const report::ReportJob& job) {
  const Result<QPageLayout> layout = report::page_layout(job);
  if (!layout) {
    stop_box(layout.error());
    return;
  }
  QPrinter printer(QPrinter::HighResolution);
  printer.setPageLayout(layout.value());
  QPrintPreviewDialog preview(&printer, &window_);
  preview.setWindowTitle(window_.windowTitle());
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
  QPrintDialog choice(&printer, &window_);
  if (choice.exec() != QDialog::Accepted) return false;
  if (const Status printed = report::render(job, printer); !printed) stop_box(printed.error);
  return true;
}

}  // namespace th::ui
