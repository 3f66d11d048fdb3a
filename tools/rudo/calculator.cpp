/*
 * Turns key presses into the display line of a chain calculator. Digits build an entry as text,
 * which is converted to the operand after each change. An operator key first carries out the
 * operator waiting from before and then waits itself, so 2 + 3 x 4 = gives 20. Results go to
 * `shown_` and are formatted by showValue, while an entry being typed is shown by showEntry.
 */
#include "tools/rudo/calculator.h"

#include <charconv>

#include "tools/rudo/display_line.h"

namespace rudo {

namespace {

constexpr int kIntegerPlaces = 10;
constexpr int kDecimalPlaces = 5;

}  // namespace

Calculator::Calculator() : mark_(kNoMark) {
  resetEntry();
  showValue();
}

void Calculator::press(Key key) {
  // The mark lasts for one key. A memory key does not rebuild the display line, which then keeps
  // the mark it has.
  mark_ = kNoMark;
  switch (key) {
    // Only sets the flag; the display line already has a point, and the next digit goes to the
    // decimals.
    case Key::Point: pointOn_ = true; break;
    case Key::Equals: equals(); break;
    case Key::Plus: operatorKey(Pending::Plus); break;
    case Key::Minus: operatorKey(Pending::Minus); break;
    case Key::Times: operatorKey(Pending::Times); break;
    case Key::Divide: operatorKey(Pending::Divide); break;
    case Key::Percent: percent(); break;
    case Key::Backspace: backspace(); break;
    // The result and the pending operator stay: 5 + 3, ClearEntry, 4 = gives 9.
    case Key::ClearEntry:
      operand_ = 0;
      shown_ = 0;
      resetEntry();
      showValue();
      break;
    // The memory is kept; only MemoryClear empties it.
    case Key::ClearAll:
      pending_ = Pending::None;
      result_ = 0;
      operand_ = 0;
      shown_ = 0;
      resetEntry();
      showValue();
      break;
    // The memory keys leave the display as it is.
    case Key::MemoryPlus: memory_ += shown_; break;
    case Key::MemoryMinus: memory_ -= shown_; break;
    case Key::MemoryClear: memory_ = 0; break;
    case Key::MemoryRecall: recallMemory(); break;
    // Only the digit keys are left here, and they are consecutive in Key, so the difference is the
    // digit from 0 to 9.
    default: typeDigit(static_cast<int>(key) - static_cast<int>(Key::Digit0)); break;
  }
}

void Calculator::typeDigit(int digit) {
  const char d = static_cast<char>('0' + digit);
  if (!pointOn_) {
    if (integerCount_ == kIntegerPlaces) return;
    // Dropping the first place and appending the digit keeps the text 10 characters long. A typed
    // leading 0 takes up a place too.
    integerPart_.erase(0, 1);
    integerPart_ += d;
    ++integerCount_;
  } else {
    if (decimalCount_ == kDecimalPlaces) return;
    decimalPart_[decimalCount_++] = d;
  }
  operand_ = entryValue();
  shown_ = operand_;
  operandSupplied_ = true;
  showEntry();
}

void Calculator::backspace() {
  if (decimalCount_ > 0) {
    decimalPart_[--decimalCount_] = '0';
  } else {
    // With no decimals left, one press drops the point and an integer digit together: 12.5 becomes
    // 12, then 1. After a result the entry is empty, so Backspace leaves the value alone.
    pointOn_ = false;
    if (integerCount_ == 0) return;
    integerPart_.pop_back();
    integerPart_.insert(0, 1, ' ');
    --integerCount_;
  }
  operand_ = entryValue();
  shown_ = operand_;
  operandSupplied_ = true;
  showEntry();
}

void Calculator::operatorKey(Pending op) {
  if (pending_ == Pending::None) {
    // A chain starts as 0 + operand, because `result_` is 0 here; this makes the first number, or
    // the value left by "=", the result.
    pending_ = Pending::Plus;
  } else if (pending_ == Pending::AfterPercent) {
    // Go on from the percentage result as from the result of "=": it is
    // also the operand that a repeated operator or "=" works with.
    if (!operandSupplied_) operand_ = result_;
  } else if (!operandSupplied_) {
    // Two operators in a row: the new one works on the result and the last
    // operand again (5 + x gives 25).
    pending_ = op;
  }
  result_ = applyPending();
  pending_ = op;
  shown_ = result_;
  resetEntry();
  showValue();
}

void Calculator::equals() {
  if (pending_ == Pending::None) return;
  result_ = applyPending();
  operand_ = result_;
  // The value moves to the operand and the result returns to 0, so a following operator starts a
  // new chain from it: 2 + 3 = x 4 = gives 20.
  result_ = 0;
  pending_ = Pending::None;
  shown_ = operand_;
  resetEntry();
  showValue();
}

void Calculator::percent() {
  switch (pending_) {
    case Pending::None: return;
    // The percentage is taken of the result so far: 200 + 10 % gives 220, with Minus 180, with
    // Times 20.
    case Pending::Plus: result_ = result_ + operand_ * result_ / 100; break;
    case Pending::Minus: result_ = result_ - operand_ * result_ / 100; break;
    case Pending::Times: result_ = operand_ * result_ / 100; break;
    // No test for 0: the result is not a finite number and shows as overflow.
    case Pending::Divide: result_ = result_ / operand_ * 100; break;
    case Pending::AfterPercent: break;
  }
  // A further % changes nothing, and the next operator goes on from this result.
  pending_ = Pending::AfterPercent;
  operand_ = 0;
  shown_ = result_;
  resetEntry();
  showValue();
}

void Calculator::recallMemory() {
  operand_ = memory_;
  mark_ = kMemoryMark;
  shown_ = operand_;
  resetEntry();
  // Set after resetEntry, which clears it: a recalled number counts as a typed operand, while
  // digits typed next start a new entry.
  operandSupplied_ = true;
  showValue();
}

double Calculator::applyPending() const {
  switch (pending_) {
    case Pending::Plus: return operand_ + result_;
    case Pending::Minus: return result_ - operand_;
    case Pending::Times: return operand_ * result_;
    // A zero divisor gives 0 here, unlike in percent().
    case Pending::Divide: return operand_ == 0 ? 0 : result_ / operand_;
    case Pending::None:
    case Pending::AfterPercent: break;
  }
  return result_;
}

// The leading "0" gives an empty integer part a digit: 12.5 is read as "012.50000". from_chars
// expects a point in every locale.
double Calculator::entryValue() const {
  std::string text = "0";
  for (char c : integerPart_)
    if (c != ' ') text += c;
  text += '.';
  text += decimalPart_;
  double value = 0;
  std::from_chars(text.data(), text.data() + text.size(), value);
  return value;
}

// Clears only the typed text and its flags; `operand_` stays, so that a repeated operator can use
// it again.
void Calculator::resetEntry() {
  integerPart_.assign(kIntegerPlaces, ' ');
  decimalPart_.assign(kDecimalPlaces, '0');
  integerCount_ = 0;
  decimalCount_ = 0;
  pointOn_ = false;
  operandSupplied_ = false;
}

void Calculator::showValue() { display_ = valueLine(shown_, mark_); }

void Calculator::showEntry() { display_ = integerPart_ + "." + decimalPart_ + mark_; }

}  // namespace rudo
