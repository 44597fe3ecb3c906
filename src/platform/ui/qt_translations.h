#pragma once
// Qt's own dialogs (printing, print preview, file and folder choosers, the
// standard buttons) in Vietnamese. Qt ships no Vietnamese catalogue, so the
// program carries its own, qt_vi.ts, compiled into the program at build time.
class QCoreApplication;
class QTranslator;

namespace th::ui {

/// Installs the Vietnamese catalogue of Qt's dialogs in app; call it before any
/// widget is made. Returns the translator (owned by app), nullptr when the
/// catalogue is missing from the build.
QTranslator* install_qt_translations(QCoreApplication& app);

}  // namespace th::ui
