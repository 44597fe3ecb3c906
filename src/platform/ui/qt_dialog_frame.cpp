/*
 * Sets the window flags and the starting size of dialogs.
 */
#include "platform/ui/qt_dialog_frame.h"

#include <QScreen>
#include <QWidget>

namespace th::ui {

void close_box_only(QWidget& dialog) {
  dialog.setWindowFlags(Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint |
                        Qt::WindowCloseButtonHint);
}

void fit_to_screen(QWidget& dialog, int chars, int lines) {
  const QFontMetrics metrics = dialog.fontMetrics();
  QSize wanted(metrics.averageCharWidth() * chars, metrics.lineSpacing() * lines);
  if (const QScreen* shown = dialog.screen()) {
    const QSize free = shown->availableGeometry().size();
    // A free area of 1920 by 1080 allows at most 1843 by 993.
    wanted = wanted.boundedTo(QSize(free.width() * 96 / 100, free.height() * 92 / 100));
  }
  // Applied last, so the layout's minimum wins even over the screen limit.
  dialog.resize(wanted.expandedTo(dialog.minimumSizeHint()));
}

}  // namespace th::ui
