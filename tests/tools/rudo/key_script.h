// Key sequences for the calculator's tables, written as the key labels
// separated by blanks: "12.5 + 3 = M+ Mr". A number stands for its digit and
// point keys one by one.
#pragma once

#include <optional>
#include <stdexcept>
#include <string>
#include <string_view>
#include <vector>

#include "platform/os/cp1251.h"
#include "tools/rudo/calculator.h"
#include "tools/rudo/display_line.h"

namespace rudo_test {

// One press: a calculator key, or the COPY button.
struct Press {
  bool copy = false;
  rudo::Key key = rudo::Key::Digit0;
};

inline std::vector<Press> parseKeys(std::string_view script) {
  using rudo::Key;
  struct Named {
    std::string_view label;
    Key key;
  };
  static constexpr Named kNamed[] = {{"+", Key::Plus},         {"-", Key::Minus},        {"*", Key::Times},
                                     {"/", Key::Divide},       {"%", Key::Percent},      {"=", Key::Equals},
                                     {"<-", Key::Backspace},   {"E", Key::ClearEntry},   {"C", Key::ClearAll},
                                     {"M+", Key::MemoryPlus},  {"M-", Key::MemoryMinus}, {"Mc", Key::MemoryClear},
                                     {"Mr", Key::MemoryRecall}};
  std::vector<Press> presses;
  std::size_t pos = 0;
  while (pos < script.size()) {
    if (script[pos] == ' ') {
      ++pos;
      continue;
    }
    std::size_t end = script.find(' ', pos);
    if (end == std::string_view::npos) end = script.size();
    const std::string_view token = script.substr(pos, end - pos);
    pos = end;
    if (token == "COPY") {
      presses.push_back({true, Key::Digit0});
      continue;
    }
    bool named = false;
    for (const Named& n : kNamed)
      if (n.label == token) {
        presses.push_back({false, n.key});
        named = true;
      }
    if (named) continue;
    for (char c : token) {
      if (c == '.')
        presses.push_back({false, Key::Point});
      else if (c >= '0' && c <= '9')
        presses.push_back({false, rudo::digitKey(c - '0')});
      else
        throw std::invalid_argument("bad key in script: " + std::string(token));
    }
  }
  return presses;
}

// A value line: the number right-aligned in 16 places, then the mark.
inline std::string shows(std::string_view number, std::string_view mark = "  ") {
  return std::string(rudo::kNumberWidth - number.size(), ' ') + std::string(number) + std::string(mark);
}
inline std::string showsRecalled(std::string_view number) { return shows(number, " M"); }

inline std::string overflowLine() {
  using namespace cp1251::literals;
  return std::string("препълване"_cp) + std::string(8, ' ');
}

// The cases every driver of the calculator must agree on: the keys, the
// exact 18 characters on the display after the last of them and, where the
// keys hold COPY, the text on the clipboard.
struct DisplayCase {
  const char* keys;
  std::string display;
  std::optional<std::string> clipboard = std::nullopt;
};

inline std::vector<DisplayCase> displayCases() {
  return {
      // Start and typing: digits fill the integer part from the right,
      // decimals from the left; the display shows exactly what was typed.
      {"", shows("0.00000")},
      {"1 2 . 5", shows("12.50000")},
      {"0 0 5", shows("005.00000")},
      {". 5", "          .50000  "},
      {"12345678901", shows("1234567890.00000")},
      {"1.234567", shows("1.23456")},
      {"1234567890.123456", "1234567890.12345  "},
      {"1 . .", shows("1.00000")},
      {". 5 . 2", "          .52000  "},
      // Backspace: decimals first, then the point, then integer digits.
      {"1.25 <- <- 7", shows("1.70000")},
      {"1.2 <- <- 7", shows("7.00000")},
      {"12.3 <- <- 4", shows("14.00000")},
      {"12 <-", shows("1.00000")},
      {"5 <-", "          .00000  "},
      {"5 <- <- 7", shows("7.00000")},
      {"7 + 3 = <-", shows("10.00000")},
      // Chains run from left to right without precedence.
      {"5 + 3 * 2 =", shows("16.00000")},
      {"5 + 3 *", shows("8.00000")},
      {"10 - 4 - 3 =", shows("3.00000")},
      {"7 / 2 =", shows("3.50000")},
      {"2 - 5 =", shows("-3.00000")},
      {"1 + 2 = =", shows("3.00000")},
      {"=", shows("0.00000")},
      {"1 + 2 = 4 + 1 =", shows("5.00000")},
      {"7 + 3 = * 2 =", shows("20.00000")},
      {"1 / 3 =", shows("0.33333")},
      {"2 / 3 =", shows("0.66667")},
      {"0 - 2 * 0 =", shows("0.00000")},
      // Repeated operators use the result and the last operand again.
      {"5 + *", shows("25.00000")},
      {"5 + +", shows("10.00000")},
      {"5 + + +", shows("15.00000")},
      {"2 * *", shows("4.00000")},
      {"2 * * *", shows("8.00000")},
      {"5 + =", shows("10.00000")},
      {"9 - -", shows("0.00000")},
      // Percent with each operator.
      {"50 + 10 %", shows("55.00000")},
      {"50 - 10 %", shows("45.00000")},
      {"50 * 10 %", shows("5.00000")},
      {"50 / 10 %", shows("500.00000")},
      {"%", shows("0.00000")},
      {"50 + 10 % %", shows("55.00000")},
      {"50 + 10 % =", shows("55.00000")},
      {"50 + 10 % = =", shows("55.00000")},
      // An operator after % goes on from the percentage result.
      {"100 + 10 % *", shows("110.00000")},
      {"100 + 10 % * 2 =", shows("220.00000")},
      {"100 + 10 % - 10 =", shows("100.00000")},
      {"100 + 10 % * =", shows("12100.00000")},
      {"100 + 10 % 5 * 2 =", shows("220.00000")},
      // Division by zero: 0 with "=" or an operator; not a number with %.
      {"10 / 0 =", shows("0.00000")},
      {"10 / 0 +", shows("0.00000")},
      {"10 / 0 + 3 =", shows("3.00000")},
      {"7 / 0 %", overflowLine()},
      {"0 / 0 %", overflowLine()},
      {"0 / 0 % + 1 =", overflowLine()},
      {"7 / 0 % C", shows("0.00000")},
      // Display limits.
      {"99999 * 100000 =", shows("9999900000.00000")},
      {"99999 * 200000 =", overflowLine()},
      {"0 - 1000000001 =", overflowLine()},
      {"0 - 1000000000 =", shows("****************")},
      {"0 - 999999999.99999 =", shows("-999999999.99999")},
      {"1000000000 * 10 =", shows("****************")},
      {"9999999999 + 1.00001 =", overflowLine()},
      {"0 - 0.00001 / 10 =", shows("0.00000")},
      // Clear entry keeps the pending operator and the result; clear all not.
      {"5 + 3 E", shows("0.00000")},
      {"5 + 3 E 4 =", shows("9.00000")},
      {"5 + 3 C 4 =", shows("4.00000")},
      {"5 + 3 C =", shows("0.00000")},
      // Memory: M+ and M- take the shown value, Mr recalls it with the mark,
      // the next key that redraws drops the mark.
      {"7 + 3 = M+ C Mr", showsRecalled("10.00000")},
      {"7 + 3 = M+ C Mr =", showsRecalled("10.00000")},
      {"7 + 3 = M+ C Mr E", shows("0.00000")},
      {"7 + 3 = M+ C Mr 2", shows("2.00000")},
      {"7 M+ C 2 M- Mr", showsRecalled("5.00000")},
      {"7 M+ M+ Mr", showsRecalled("14.00000")},
      {"7 M+ Mc Mr", showsRecalled("0.00000")},
      {"Mr", showsRecalled("0.00000")},
      {"7 M+ C 100 + Mr =", shows("107.00000")},
      {"6 M+ C 5 + Mr *", shows("11.00000")},
      {"6 M+ C 5 + Mr * 2 =", shows("22.00000")},
      {"5 M+ * 3 + Mr +", shows("20.00000")},
      {"9999999999 M+ M+ Mr", overflowLine()},
      {"1.5 M+ C 2 M+ Mr * 2 =", shows("7.00000")},
      // Copy: the number without leading blanks and without the mark.
      {"5 * 5 = COPY", shows("25.00000"), "25.00000"},
      {"25 COPY", shows("25.00000"), "25.00000"},
      {". 5 COPY", "          .50000  ", ".50000"},
      {"0 - 2.5 = COPY", shows("-2.50000"), "-2.50000"},
      {"7 M+ C Mr COPY", showsRecalled("7.00000"), "7.00000"},
      {"0 - 1000000000 = COPY", shows("****************"), "****************"},
      {"0 - 1000000001 = COPY", overflowLine(), overflowLine().substr(0, 16)},
      {"5 COPY 2 * 3 =", shows("156.00000")},
  };
}

}  // namespace rudo_test
