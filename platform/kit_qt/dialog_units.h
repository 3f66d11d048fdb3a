// Dialog units and fonts. A dialog's sizes are in dialog units of its font:
// a horizontal unit is a quarter of the font's average character width, a
// vertical unit an eighth of its character height, as on the platform the
// resources were drawn for (96 dots an inch). Fonts of that platform are
// served by metric-compatible ones: "Courier New" by Liberation Mono,
// "MS Sans Serif" by Liberation Sans.
#pragma once

#include <QFont>
#include <QRect>

#include "platform/kit/resources.h"

namespace kit {

// Registers the font substitutions once per process (needs the application).
void installFontSubstitutes();

// The font of a dialog; a control's own font when it names one (size 0 takes
// the dialog's size).
QFont dialogFont(const Font& dialog);
QFont controlFont(const Font& dialog, const Font& control);

struct DialogUnits {
  int baseX = 6;   // average character width, pixels
  int baseY = 13;  // character height, pixels
  explicit DialogUnits(const QFont& font);
  int x(int units) const;
  int y(int units) const;
  QRect rect(int x, int y, int width, int height) const;
};

// Average width of a character of the font, as the platform measured it
// (the 52 letters of the Latin alphabet, rounded).
int averageCharWidth(const QFont& font);

}  // namespace kit
