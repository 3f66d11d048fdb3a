/*
 * Checks keyName against a table that pairs a Qt key code and its modifiers with the kit's name
 * for the key, or with an empty name where the kit has none.
 */
#include <gtest/gtest.h>

#include "platform/kit_qt/key_names.h"

namespace kit {
namespace {

TEST(KeyNames, QtKeysGetTheKitsNames) {
  struct Case {
    int key;
    Qt::KeyboardModifiers modifiers;
    const char* name;
  };
  // The keypad modifier changes some names only: Key_5 turns from "5" into "Num5", but Enter and
  // Insert keep theirs. Shift is named in "Shift+5" yet left out of "+", and a Shift pressed alone
  // gives the empty name.
  const Case cases[] = {
      {Qt::Key_Return, Qt::NoModifier, "Enter"},
      {Qt::Key_Enter, Qt::KeypadModifier, "Enter"},
      {Qt::Key_Escape, Qt::NoModifier, "Esc"},
      {Qt::Key_Tab, Qt::NoModifier, "Tab"},
      {Qt::Key_Backtab, Qt::ShiftModifier, "Shift+Tab"},
      {Qt::Key_F7, Qt::NoModifier, "F7"},
      {Qt::Key_F12, Qt::ControlModifier, "Ctrl+F12"},
      {Qt::Key_E, Qt::NoModifier, "E"},
      {Qt::Key_C, Qt::ControlModifier, "Ctrl+C"},
      {Qt::Key_O, Qt::ControlModifier | Qt::ShiftModifier, "Ctrl+Shift+O"},
      {Qt::Key_F, Qt::AltModifier, "Alt+F"},
      {Qt::Key_5, Qt::NoModifier, "5"},
      // The keyboard's key, not the character: Shift+5 types "%".
      {Qt::Key_Percent, Qt::ShiftModifier, "Shift+5"},
      {Qt::Key_5, Qt::KeypadModifier, "Num5"},
      {Qt::Key_Plus, Qt::KeypadModifier, "NumPlus"},
      {Qt::Key_Asterisk, Qt::KeypadModifier, "NumMultiply"},
      {Qt::Key_Period, Qt::KeypadModifier, "NumDecimal"},
      {Qt::Key_Insert, Qt::KeypadModifier, "Insert"},
      {Qt::Key_Equal, Qt::NoModifier, "="},
      {Qt::Key_Plus, Qt::ShiftModifier, "+"},
      {Qt::Key_Delete, Qt::NoModifier, "Delete"},
      {Qt::Key_Space, Qt::NoModifier, "Space"},
      {Qt::Key_Shift, Qt::ShiftModifier, ""},
      {0x0416, Qt::NoModifier, ""},  // a Cyrillic letter goes to the field only
  };
  // EXPECT_EQ goes on after a mismatch, so one run reports every wrong row, each by its key code
  // in hex.
  for (const Case& c : cases) EXPECT_EQ(keyName(c.key, c.modifiers), c.name) << "key " << std::hex << c.key;
}

}  // namespace
}  // namespace kit
