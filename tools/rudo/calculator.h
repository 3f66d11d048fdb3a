// The desk calculator's rules: chain arithmetic from left to right without
// precedence, percentages, one memory. No window here: a key goes in, the
// display line comes out, so every rule is testable as a table of keys.
#pragma once

#include <string>

namespace rudo {

enum class Key {
  Digit0,
  Digit1,
  Digit2,
  Digit3,
  Digit4,
  Digit5,
  Digit6,
  Digit7,
  Digit8,
  Digit9,
  Point,
  Equals,
  Plus,
  Minus,
  Times,
  Divide,
  Percent,
  Backspace,
  ClearEntry,
  ClearAll,
  MemoryPlus,
  MemoryMinus,
  MemoryClear,
  MemoryRecall,
};

constexpr Key digitKey(int d) { return static_cast<Key>(static_cast<int>(Key::Digit0) + d); }

class Calculator {
 public:
  Calculator();

  void press(Key key);

  // The 18 characters the display shows now (code page 1251).
  const std::string& display() const { return display_; }

 private:
  enum class Pending { None, Plus, Minus, Times, Divide, AfterPercent };

  void typeDigit(int digit);
  void backspace();
  void operatorKey(Pending op);
  void equals();
  void percent();
  void recallMemory();

  double applyPending() const;
  double entryValue() const;
  void resetEntry();
  void showValue();
  void showEntry();

  double result_ = 0;   // R
  double operand_ = 0;  // X: typed, recalled, or the last one used
  double shown_ = 0;    // V
  Pending pending_ = Pending::None;
  double memory_ = 0;
  std::string mark_;

  // Entry being typed: integer digits right-aligned in 10 places with blanks
  // on the left, decimals from the left in 5 places filled up with "0".
  std::string integerPart_;
  std::string decimalPart_;
  int integerCount_ = 0;
  int decimalCount_ = 0;
  bool pointOn_ = false;
  // A digit or Backspace was typed, or the memory recalled, since the last
  // result: an operator key then keeps the pending operator instead of
  // replacing it.
  bool operandSupplied_ = false;

  std::string display_;
};

}  // namespace rudo
