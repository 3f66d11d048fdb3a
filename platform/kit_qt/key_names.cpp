/*
 * Builds a key's name in two stages: find a base name, then put the held modifiers before it. The
 * lookups run from the most specific to the most general, and a later one acts only while the base
 * is still empty, so their order decides which name wins. Two of them also correct the Shift flag
 * before the prefixes are written.
 */
#include "platform/kit_qt/key_names.h"

#include "platform/kit/resources.h"

namespace kit {

namespace {

struct NamedKey {
  int key;
  const char* name;
};

constexpr NamedKey kKeypad[] = {
    {Qt::Key_Plus, "NumPlus"},    {Qt::Key_Minus, "NumMinus"},    {Qt::Key_Asterisk, "NumMultiply"},
    {Qt::Key_Slash, "NumDivide"}, {Qt::Key_Period, "NumDecimal"}, {Qt::Key_Comma, "NumDecimal"},
    {Qt::Key_Enter, "Enter"},
};

constexpr NamedKey kSpecial[] = {
    {Qt::Key_Return, "Enter"},  {Qt::Key_Enter, "Enter"},         {Qt::Key_Escape, "Esc"},
    {Qt::Key_Tab, "Tab"},       {Qt::Key_Backspace, "Backspace"}, {Qt::Key_Insert, "Insert"},
    {Qt::Key_Delete, "Delete"}, {Qt::Key_Home, "Home"},           {Qt::Key_End, "End"},
    {Qt::Key_PageUp, "PageUp"}, {Qt::Key_PageDown, "PageDown"},   {Qt::Key_Up, "Up"},
    {Qt::Key_Down, "Down"},     {Qt::Key_Left, "Left"},           {Qt::Key_Right, "Right"},
    {Qt::Key_Space, "Space"},
};

// The characters Shift puts on the digits of the top row (US layout).
constexpr char kShiftedDigits[] = ")!@#$%^&*(";

}  // namespace

std::string keyName(int key, Qt::KeyboardModifiers modifiers) {
  bool shift = modifiers & Qt::ShiftModifier;
  const bool ctrl = modifiers & Qt::ControlModifier;
  const bool alt = modifiers & Qt::AltModifier;
  std::string base;

  // A keypad key found in neither lookup here, such as Home, falls through and gets its plain name
  // below.
  if (modifiers & Qt::KeypadModifier) {
    if (key >= Qt::Key_0 && key <= Qt::Key_9) base = "Num" + std::to_string(key - Qt::Key_0);
    for (const NamedKey& k : kKeypad)
      if (base.empty() && k.key == key) base = k.name;
  }
  // Qt reports Shift+Tab as a key of its own, so it is turned back into Tab with Shift set.
  if (base.empty() && key == Qt::Key_Backtab) {
    base = "Tab";
    shift = true;
  }
  for (const NamedKey& k : kSpecial)
    if (base.empty() && k.key == key) base = k.name;
  if (base.empty() && key >= Qt::Key_F1 && key <= Qt::Key_F12) base = "F" + std::to_string(key - Qt::Key_F1 + 1);
  // Qt's codes for these keys equal their ASCII characters, so the cast yields the name.
  if (base.empty() && ((key >= Qt::Key_A && key <= Qt::Key_Z) || (key >= Qt::Key_0 && key <= Qt::Key_9)))
    base = std::string(1, static_cast<char>(key));
  if (base.empty() && key > 0x20 && key < 0x7F) {
    const char c = static_cast<char>(key);
    // The index in the table is the digit: '%' with Shift is found at 5 and becomes "Shift+5".
    for (int digit = 0; digit < 10; ++digit)
      if (shift && kShiftedDigits[digit] == c) base = std::string(1, static_cast<char>('0' + digit));
    if (base.empty()) {
      // Another printable character names itself; the Shift that typed it
      // is part of the character.
      base = std::string(1, c);
      shift = false;
    }
  }
  // Returning before the prefixes keeps a lone Ctrl from being named "Ctrl+".
  if (base.empty()) return {};
  std::string name;
  if (ctrl) name += "Ctrl+";
  if (shift) name += "Shift+";
  if (alt) name += "Alt+";
  return normalKeyName(name + base);
}

}  // namespace kit
