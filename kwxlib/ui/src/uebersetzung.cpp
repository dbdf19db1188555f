#include "kwxlib/ui/uebersetzung.h"

#include <QCoreApplication>
#include <QLibraryInfo>
#include <QLocale>
#include <QTranslator>

namespace kwxui {

bool LadeQtUebersetzungen() {
  // Once per process: the translator lives as long as the application.
  static QTranslator* uebersetzer = nullptr;
  if (uebersetzer) return true;
  auto* neu = new QTranslator(QCoreApplication::instance());
  // "qt_de" pulls in the translations of every Qt module (qtbase_de, …).
  if (!neu->load(QLocale(QLocale::German, QLocale::Germany), QStringLiteral("qt"), QStringLiteral("_"),
                 QLibraryInfo::path(QLibraryInfo::TranslationsPath))) {
    delete neu;
    return false;
  }
  QCoreApplication::installTranslator(neu);
  uebersetzer = neu;
  return true;
}

}  // namespace kwxui
