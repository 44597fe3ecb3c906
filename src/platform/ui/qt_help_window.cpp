#include "platform/ui/qt_help_window.h"

#include <QFileInfo>
#include <QScrollBar>
#include <QTextCursor>
#include <QUrl>

namespace th::ui {

QtHelpWindow::QtHelpWindow(QWidget* parent) : QTextBrowser(parent) {
  setObjectName(QStringLiteral("helpTextBrowser"));
  setWindowFlag(Qt::Window);
  setOpenExternalLinks(false);
  document()->setDocumentMargin(12);
  resize(720, 560);
}

bool QtHelpWindow::open(const QString& file) {
  const QFileInfo info(file);
  if (!info.isFile() || !info.isReadable()) return false;
  // The help file does not end in .html, so its kind is named here.
  setSource(QUrl::fromLocalFile(info.absoluteFilePath()), QTextDocument::HtmlResource);
  setWindowTitle(documentTitle().isEmpty() ? info.fileName() : documentTitle());
  moveCursor(QTextCursor::Start);
  verticalScrollBar()->setValue(0);
  show();
  raise();
  activateWindow();
  return true;
}

}  // namespace th::ui
