// Qt's own texts (the buttons of message boxes, the file and print dialogs,
// the context menus of the fields) in Bulgarian, from Qt's translations as
// Debian installs them (qt6-translations-l10n). Every Qt program of the suite
// calls it once its QApplication exists.
#pragma once

namespace kit {

// False when the translations are not installed (the texts stay English).
bool installBulgarianQtTexts();

}  // namespace kit
