/*
 * Both paths into the calculator, command numbers and typed characters, are turned into Key values
 * here, and nullopt tells the caller that the input is no key.
 */
#include "tools/rudo/commands.h"

namespace rudo {

std::optional<Key> keyOfCommand(int command) {
  // The range is half-open: 40013 gives digitKey(2), and 40021 falls through to the switch.
  if (command >= kFirstDigitCommand && command < kFirstDigitCommand + 10) return digitKey(command - kFirstDigitCommand);
  switch (command) {
    case 40030: return Key::Point;
    case 40031: return Key::Equals;
    case 40032: return Key::Plus;
    case 40033: return Key::Minus;
    case 40034: return Key::Times;
    case 40035: return Key::Divide;
    case 40036: return Key::Percent;
    case 40037: return Key::Backspace;
    case 40038: return Key::ClearEntry;
    case 40039: return Key::ClearAll;
    case 40040: return Key::MemoryPlus;
    case 40041: return Key::MemoryMinus;
    case 40042: return Key::MemoryClear;
    case 40043: return Key::MemoryRecall;
    default: return std::nullopt;
  }
}

std::optional<Key> keyOfTypedText(std::string_view text) {
  if (text.empty()) return std::nullopt;
  switch (text.front()) {
    case '*': return Key::Times;
    case '+': return Key::Plus;
    case '-': return Key::Minus;
    case '.': return Key::Point;
    case '/': return Key::Divide;
    case '=': return Key::Equals;
    default: return std::nullopt;
  }
}

// Integer division, so a width of 1366 gives 1366 - 341 = 1025.
Position windowPosition(int screenWidth) { return {screenWidth - screenWidth / 4, 8}; }

Position aboutPosition(int screenWidth) { return {screenWidth - 500, 96}; }

}  // namespace rudo
