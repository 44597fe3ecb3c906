/*
 * Builds buttons owned by their parent, with auto-default switched off because a QPushButton
 * inside a QDialog has it on.
 */
#include "platform/ui/qt_buttons.h"

#include <QPushButton>

namespace th::ui {

QPushButton* dialog_button(const char* text, const char* name, QWidget* parent, const char* tip) {
  auto* b = new QPushButton(QString::fromUtf8(text), parent);
  b->setObjectName(QString::fromLatin1(name));
  if (tip) b->setToolTip(QString::fromUtf8(tip));
  b->setAutoDefault(false);
  return b;
}

}  // namespace th::ui
