/*
 * Replaces the dialog's whole set of window flags, so flags set earlier are lost.
 */
#include "platform/ui/qt_dialog_frame.h"

#include <QWidget>

namespace th::ui {

void close_box_only(QWidget& dialog) {
  dialog.setWindowFlags(Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint |
                        Qt::WindowCloseButtonHint);
}

}  // namespace th::ui
