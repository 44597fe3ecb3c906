/*
 * Reaches nested children too, as findChildren searches recursively, and keeps any description
 * that is already set.
 */
#include "platform/ui/qt_accessible_names.h"

#include <QWidget>

namespace th::ui {

void describe_controls(QWidget& dialog) {
  for (QWidget* w : dialog.findChildren<QWidget*>())
    if (!w->toolTip().isEmpty() && w->accessibleDescription().isEmpty())
      w->setAccessibleDescription(w->toolTip());
}

}  // namespace th::ui
