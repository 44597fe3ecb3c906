#include "platform/ui/qt_help_window.h"

#include <QCoreApplication>
#include <QFileInfo>
#include <QGuiApplication>
#include <QScreen>
#include <QScrollBar>
#include <QShortcut>
#include <QTextCursor>
#include <QUrl>
#include <algorithm>

#include "platform/ui/qt_main_window.h"

namespace th::ui {

QtHelpWindow::QtHelpWindow(QWidget* parent) : QTextBrowser(parent) {
  setObjectName(QStringLiteral("helpTextBrowser"));
  setWindowFlag(Qt::Window);
  setOpenExternalLinks(false);
  document()->setDocumentMargin(12);
  auto* close_key = new QShortcut(QKeySequence(Qt::Key_Escape), this);
  close_key->setContext(Qt::WindowShortcut);
  connect(close_key, &QShortcut::activated, this, &QWidget::close);
}

bool QtHelpWindow::open(const QString& file) {
  const QFileInfo info(file);
  // Checked before anything changes, so a failed open leaves the page already shown as it was.
  if (!info.isFile() || !info.isReadable()) return false;
  // The help file does not end in .html, so its kind is named here.
  setSource(QUrl::fromLocalFile(info.absoluteFilePath()), QTextDocument::HtmlResource);
  // setSource does not load again when the address is unchanged; without this a second open of the
  // same file would append the closing section twice.
  reload();
  setWindowTitle(documentTitle().isEmpty() ? info.fileName() : documentTitle());
  add_about();
  moveCursor(QTextCursor::Start);
  verticalScrollBar()->setValue(0);
  if (!placed_) place();
  show();
  raise();
  activateWindow();
  return true;
}

void QtHelpWindow::add_about() {
  QString lines = QStringLiteral("<p>%1</p><p>tonghop %2</p>")
                      .arg(QtMainWindow::default_title(), QCoreApplication::applicationVersion());
  if (!about_line_.isEmpty())
    lines += QStringLiteral("<p>Thư mục trên máy này: %1</p>").arg(about_line_.toHtmlEscaped());
  QTextCursor end(document());
  end.movePosition(QTextCursor::End);
  end.insertHtml(QStringLiteral("<h2><a name=\"gioithieu\"></a>Giới thiệu</h2>") + lines);
}

// Two thirds of the screen, no less than a page of text, centred over the
// main window (or the screen), kept inside the screen.
void QtHelpWindow::place() {
  const QScreen* screen =
      parentWidget() ? parentWidget()->screen() : QGuiApplication::primaryScreen();
  if (!screen) return;
  const QRect free = screen->availableGeometry();
  // A free area of 1920 x 1040 gives 1280 x 832; one of 1024 x 600 gives 720 x 560, from the
  // minimums.
  const QSize size(std::min(free.width(), std::max(720, free.width() * 2 / 3)),
                   std::min(free.height(), std::max(560, free.height() * 4 / 5)));
  resize(size);
  const QPoint centre = parentWidget() && parentWidget()->isVisible()
                            ? parentWidget()->frameGeometry().center()
                            : free.center();
  QRect at(QPoint(), size);
  at.moveCenter(centre);
  // QRect::right() is left + width - 1, hence the + 1. The size never exceeds the free area, so
  // the upper bound of each clamp is not below the lower.
  at.moveLeft(std::clamp(at.left(), free.left(), free.right() - size.width() + 1));
  at.moveTop(std::clamp(at.top(), free.top(), free.bottom() - size.height() + 1));
  move(at.topLeft());
  // Stays false when no screen was found, so the next open tries again; afterwards the user's own
  // size and position are kept.
  placed_ = true;
}

}  // namespace th::ui
