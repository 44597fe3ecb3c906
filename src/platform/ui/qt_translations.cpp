/*
 * Loads the Vietnamese catalogue from the program's resources and installs it, deleting the
 * translator again if either step fails.
 */
#include "platform/ui/qt_translations.h"

#include <QCoreApplication>
#include <QTranslator>

namespace th::ui {

QTranslator* install_qt_translations(QCoreApplication& app) {
  auto* translator = new QTranslator(&app);
  if (!translator->load(QStringLiteral(":/i18n/qt_vi.qm")) ||
      !QCoreApplication::installTranslator(translator)) {
    delete translator;
    return nullptr;
  }
  return translator;
}

}  // namespace th::ui
