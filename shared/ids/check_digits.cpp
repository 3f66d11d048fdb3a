/*
 * Judges identifiers by weighted sums over a padded copy of the input. The digits are read first,
 * then the sum is formed while the copy is rewritten with them, and last the computed check digit
 * is compared and put in its place. The EAN-13 function gives no verdict and just returns the
 * completed number.
 */
#include "shared/ids/check_digits.h"

#include <array>
#include <optional>

#include "shared/text/field.h"

namespace ids {
namespace {

constexpr std::size_t kWidth = 10;
using Digits = std::array<int, kWidth>;

// Indexes ten characters without a length test, so callers must pad the text first.
std::optional<Digits> readDigits(const std::string& text) {
  Digits digits{};
  for (std::size_t i = 0; i < kWidth; ++i) {
    const char c = text[i];
    if (c == ' ')
      digits[i] = 0;
    else if (c >= '0' && c <= '9')
      digits[i] = c - '0';
    else
      return std::nullopt;
  }
  return digits;
}

char digitChar(int digit) { return static_cast<char>('0' + digit); }

// Weighted sum of digits 1-9; rewrites characters 1-9 as the digits read.
int weightedSum(const Digits& digits, const std::array<int, 9>& weights, std::string& text) {
  int sum = 0;
  for (std::size_t i = 0; i < weights.size(); ++i) {
    sum += digits[i] * weights[i];
    text[i] = digitChar(digits[i]);
  }
  return sum;
}

// Expects positions 1-9 of the text already rewritten by weightedSum. A blank tenth character
// compares as 0.
IdCheck judge(std::string text, const Digits& digits, int checkDigit) {
  IdCheck check;
  check.readable = true;
  check.result = digits[9] == checkDigit ? 0 : 1;
  text[9] = digitChar(checkDigit);
  check.corrected = std::move(text);
  return check;
}

IdCheck unreadable(std::string text) {
  IdCheck check;
  check.corrected = std::move(text);
  return check;
}

}  // namespace

// "1000000000" sums to 2, so it is invalid and corrected to "1000000002"; "0000100000" sums to 10,
// which gives check digit 0 and is valid.
IdCheck CheckPersonalNumber(std::string_view input) {
  std::string text = text::padRight(input, kWidth);
  const auto digits = readDigits(text);
  if (!digits) return unreadable(std::move(text));
  int c = weightedSum(*digits, {2, 4, 8, 5, 10, 9, 7, 3, 6}, text) % 11;
  if (c == 10) c = 0;
  IdCheck check = judge(std::move(text), *digits, c);
  check.oddFlag = static_cast<int16_t>((*digits)[8] % 2);
  return check;
}

IdCheck CheckForeignerNumber(std::string_view input) {
  std::string text = text::padRight(input, kWidth);
  const auto digits = readDigits(text);
  if (!digits) return unreadable(std::move(text));
  const int c = weightedSum(*digits, {21, 19, 17, 13, 11, 9, 7, 3, 1}, text) % 10;
  return judge(std::move(text), *digits, c);
}

IdCheck CheckBulstat(std::string_view input) {
  std::string text = text::padRight(input, kWidth);
  const auto digits = readDigits(text);
  if (!digits) return unreadable(std::move(text));
  // Must come before the tenth-character test, which would send "9999999999" to the personal
  // number check.
  if (text == "9999999999" || text == std::string(kWidth, ' ')) {
    IdCheck exempt;
    exempt.result = 0;
    exempt.readable = true;
    exempt.corrected = std::move(text);
    return exempt;
  }
  if (text[9] != ' ') return CheckPersonalNumber(text);
  int s1 = 0, s2 = 0;
  for (int i = 1; i <= 8; ++i) {
    const int d = (*digits)[i - 1];
    // The first pass weighs the digits 1 to 8, the second 3 to 10. For "00002000" the first sum is
    // 10, so the second decides: 14 % 11 = 3, giving "000020003" and a blank.
    s1 += d * i;
    s2 += d * (i + 2);
    text[i - 1] = digitChar(d);
  }
  int c2 = s2 % 11;
  if (c2 == 10) c2 = 0;
  int c = s1 % 11;
  if (c == 10) c = c2;
  IdCheck check;
  check.readable = true;
  check.result = (*digits)[8] == c ? 0 : 1;
  text[8] = digitChar(c);
  check.corrected = std::move(text);
  return check;
}

// "123456789012" sums to 92; the remainder 2 gives check digit 8. A remainder of 0 stays 0, as 10
// would not fit one character.
std::string Ean13CheckDigit(std::string_view input) {
  std::string text = text::padRight(input, 13);
  int sum = 0;
  for (std::size_t i = 0; i < 13; ++i) {
    if (text[i] < '0' || text[i] > '9') text[i] = '0';
    if (i < 12) sum += (text[i] - '0') * (i % 2 == 0 ? 1 : 3);
  }
  int c = sum % 10;
  if (c != 0) c = 10 - c;
  text[12] = digitChar(c);
  return text;
}

}  // namespace ids
