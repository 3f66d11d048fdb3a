/*
 * Sets the default locale before looking for translations, so it is Bulgarian even when they are
 * missing.
 */
#include "platform/kit_qt/qt_texts.h"

#include <QCoreApplication>
#include <QLibraryInfo>
#include <QLocale>
#include <QTranslator>

namespace kit {

bool installBulgarianQtTexts() {
  const QLocale bulgarian(QLocale::Bulgarian, QLocale::Bulgaria);
  QLocale::setDefault(bulgarian);
  // Lives as long as the application.
  static auto* translator = new QTranslator;
  // A filled translator is already installed; after a failed load it stays empty and the next call
  // tries again.
  if (!translator->isEmpty()) return true;
  if (!translator->load(bulgarian, "qtbase", "_", QLibraryInfo::path(QLibraryInfo::TranslationsPath))) return false;
  return QCoreApplication::installTranslator(translator);
}

}  // namespace kit
