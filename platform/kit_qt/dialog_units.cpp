/*
 * Turns a font description into a QFont, then measures that font to get the scale from dialog
 * units to pixels. Both font functions end in dialogFont, which fills in a missing face or size.
 * DialogUnits measures once, when built, so substitutions registered later do not change its
 * scale.
 */
#include "platform/kit_qt/dialog_units.h"

#include <QFontMetrics>

namespace kit {

namespace {

constexpr const char* kDefaultFace = "MS Sans Serif";
constexpr int kDefaultPoints = 8;

// Points at 96 dots an inch, as the resources were laid out, whatever the
// screen at hand reports.
int pixelsOf(int points) { return (points * 96 + 36) / 72; }

// Rounds to nearest, halves away from zero, for a positive denominator: 7 units at baseX 6 give
// (42 + 2) / 4 = 11, and -7 give -11. The product is 64-bit so that it cannot overflow.
int mulDiv(int value, int numerator, int denominator) {
  const long long product = static_cast<long long>(value) * numerator;
  const long long half = denominator / 2;
  return static_cast<int>(product >= 0 ? (product + half) / denominator : (product - half) / denominator);
}

}  // namespace

void installFontSubstitutes() {
  static bool done = false;
  if (done) return;
  done = true;
  QFont::insertSubstitution("Courier New", "Liberation Mono");
  QFont::insertSubstitution("Courier", "Liberation Mono");
  QFont::insertSubstitution("MS Sans Serif", "Liberation Sans");
  QFont::insertSubstitution("MS Shell Dlg", "Liberation Sans");
  QFont::insertSubstitution("Arial", "Liberation Sans");
  QFont::insertSubstitution("Times New Roman", "Liberation Serif");
}

QFont dialogFont(const Font& dialog) {
  QFont font(QString::fromStdString(dialog.name.empty() ? std::string(kDefaultFace) : dialog.name));
  font.setPixelSize(pixelsOf(dialog.size > 0 ? dialog.size : kDefaultPoints));
  return font;
}

QFont controlFont(const Font& dialog, const Font& control) {
  if (control.name.empty() && control.size <= 0) return dialogFont(dialog);
  Font f = dialog;
  if (!control.name.empty()) f.name = control.name;
  if (control.size > 0) f.size = control.size;
  return dialogFont(f);
}

int averageCharWidth(const QFont& font) {
  const QFontMetrics metrics(font);
  const int extent = metrics.horizontalAdvance("ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz");
  // Dividing 52 letters' extent by 26 gives twice the average; adding 1 before halving rounds it:
  // 338 gives 13, then 7.
  return (extent / 26 + 1) / 2;
}

DialogUnits::DialogUnits(const QFont& font) {
  baseX = std::max(1, averageCharWidth(font));
  baseY = std::max(1, QFontMetrics(font).height());
}

int DialogUnits::x(int units) const { return mulDiv(units, baseX, 4); }
int DialogUnits::y(int units) const { return mulDiv(units, baseY, 8); }

QRect DialogUnits::rect(int left, int top, int width, int height) const {
  // Width is rounded apart from left, so at baseX 6 rect(1, 0, 1, 1) ends at 2 + 2 = 4, though
  // x(2) is 3.
  return QRect(x(left), y(top), x(width), y(height));
}

}  // namespace kit
