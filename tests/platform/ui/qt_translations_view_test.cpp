// Qt's own dialogs in Vietnamese: with the program's catalogue installed,
// every text with a letter in it that the print dialog, the print preview
// and the file chooser show differs from what Qt shows without it.
#include "platform/ui/qt_translations.h"

#include <QAbstractButton>
#include <QAction>
#include <QApplication>
#include <QComboBox>
#include <QDir>
#include <QFileDialog>
#include <QGroupBox>
#include <QLabel>
#include <QPrintDialog>
#include <QPrintPreviewDialog>
#include <QPrinter>
#include <QRegularExpression>
#include <QTabWidget>
#include <QTranslator>
#include <functional>
#include <memory>

#include <gtest/gtest.h>

namespace th::ui {
namespace {

// The texts a person reads in dialog, in a fixed order.
QStringList texts_of(QWidget& dialog) {
  QStringList out;
  for (const auto* label : dialog.findChildren<QLabel*>()) out << label->text();
  for (const auto* button : dialog.findChildren<QAbstractButton*>())
    out << button->text() << button->toolTip();
  for (const auto* group : dialog.findChildren<QGroupBox*>()) out << group->title();
  for (const auto* tabs : dialog.findChildren<QTabWidget*>())
    for (int i = 0; i < tabs->count(); ++i) out << tabs->tabText(i);
  for (const auto* combo : dialog.findChildren<QComboBox*>())
    for (int i = 0; i < combo->count(); ++i) out << combo->itemText(i);
  for (const auto* action : dialog.findChildren<QAction*>()) out << action->text();
  out << dialog.windowTitle();
  return out;
}

// The texts of the dialog that make builds, without and with the catalogue.
std::pair<QStringList, QStringList> both_ways(
    const std::function<std::unique_ptr<QWidget>()>& make) {
  const QStringList english = texts_of(*make());
  QTranslator* vietnamese = install_qt_translations(*qApp);
  EXPECT_NE(vietnamese, nullptr) << "the catalogue is built into the program";
  const QStringList translated = texts_of(*make());
  QCoreApplication::removeTranslator(vietnamese);
  delete vietnamese;
  return {english, translated};
}

TEST(QtTranslations, EveryWordOfTheDialogsOfPrintingAndChoosingFilesIsVietnamese) {
  QPrinter printer;
  const std::vector<std::pair<const char*, std::function<std::unique_ptr<QWidget>()>>> dialogs = {
#ifndef _WIN32  // Windows' print dialog is its own, translated by Windows
      {"print", [&] { return std::make_unique<QPrintDialog>(&printer); }},
#endif
      {"preview", [&] { return std::make_unique<QPrintPreviewDialog>(&printer); }},
      {"file",
       [] {
         auto chooser = std::make_unique<QFileDialog>();
         chooser->setOption(QFileDialog::DontUseNativeDialog);
         return chooser;
       }},
  };
  const QRegularExpression word(QStringLiteral("[A-Za-z]{2,}"));
  for (const auto& [name, make] : dialogs) {
    const auto [english, translated] = both_ways(make);
    ASSERT_EQ(english.size(), translated.size()) << name;
    int words = 0;
    for (qsizetype i = 0; i < english.size(); ++i) {
      // Folder names are the file system's, not Qt's.
      if (!english[i].contains(word) || english[i].contains(QDir::separator()) ||
          english[i].contains(u'/'))
        continue;
      ++words;
      EXPECT_NE(english[i].toStdString(), translated[i].toStdString()) << name;
    }
    EXPECT_GT(words, 3) << name << ": the dialog shows its texts";
  }
}

}  // namespace
}  // namespace th::ui
