// Access keys of the menus. The menu texts come from the resources as the
// system has them, mostly without a marked letter; the view marks one in
// each text so that Alt and the letter opens a menu of the bar, and the
// letter alone chooses an item of an open menu. The texts themselves stay
// as they are: only the underline is added.
#pragma once

#include <QString>
#include <QStringList>

namespace kit {

// The texts of one menu level with an access key marked ('&') in each that
// has a free letter or digit: a letter marked already stays; else the first
// free capital that starts a word, else the first free letter that starts a
// word, else the first free letter or digit. No two texts share a key.
QStringList withAccessKeys(const QStringList& texts);

// The key a text marks (upper case), or a null character.
QChar accessKey(const QString& text);

}  // namespace kit
