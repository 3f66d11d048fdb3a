#include "shared/text/fixed_format.h"

#include <charconv>
#include <cmath>
#include <system_error>

#include "shared/text/field.h"
#include "shared/text/rounding.h"

namespace text {

namespace {

std::string stars(int w) { return std::string(static_cast<std::size_t>(w), '*'); }

// The number right-aligned in w characters, or w asterisks.
std::string rightAligned(int w, const std::string& number) {
  if (number.size() > static_cast<std::size_t>(w)) return stars(w);
  return std::string(static_cast<std::size_t>(w) - number.size(), ' ') + number;
}

bool isDigit(char c) { return c >= '0' && c <= '9'; }

std::string_view trimBlanks(std::string_view field) {
  const std::size_t begin = field.find_first_not_of(' ');
  if (begin == std::string_view::npos) return {};
  return field.substr(begin, field.find_last_not_of(' ') - begin + 1);
}

// Length of the run of digits starting at s[i].
std::size_t digitRun(std::string_view s, std::size_t i) {
  std::size_t n = 0;
  while (i + n < s.size() && isDigit(s[i + n])) ++n;
  return n;
}

}  // namespace

std::string formatI(int w, long long value) { return formatI(w, 1, value); }

std::string formatI(int w, int m, long long value) {
  if (w <= 0) return {};
  if (m == 0 && value == 0) return std::string(static_cast<std::size_t>(w), ' ');
  // The magnitude as unsigned, so that the most negative value has one too.
  const unsigned long long magnitude =
      value < 0 ? 0ULL - static_cast<unsigned long long>(value) : static_cast<unsigned long long>(value);
  std::string digits = std::to_string(magnitude);
  if (m > w) return stars(w);
  if (static_cast<int>(digits.size()) < m) digits.insert(0, static_cast<std::size_t>(m) - digits.size(), '0');
  return rightAligned(w, value < 0 ? "-" + digits : digits);
}

std::string formatF(int w, int d, double value) {
  if (w <= 0) return {};
  if (d < 0) d = 0;
  const double scaled = detail::roundedScaledMagnitude(value, d);
  if (!std::isfinite(scaled)) return stars(w);
  // A whole number of units of the last decimal; its exact decimal digits.
  char buffer[400];
  const auto [end, ec] = std::to_chars(buffer, buffer + sizeof buffer, scaled, std::chars_format::fixed, 0);
  if (ec != std::errc{}) return stars(w);
  std::string digits(buffer, end);
  if (digits.size() < static_cast<std::size_t>(d) + 1)
    digits.insert(0, static_cast<std::size_t>(d) + 1 - digits.size(), '0');

  const std::string sign = value < 0 && scaled != 0.0 ? "-" : "";
  const std::string whole = digits.substr(0, digits.size() - static_cast<std::size_t>(d));
  const std::string fraction = digits.substr(digits.size() - static_cast<std::size_t>(d));
  std::string number = sign + whole + "." + fraction;
  if (number.size() > static_cast<std::size_t>(w) && whole == "0" && d > 0) number = sign + "." + fraction;
  return rightAligned(w, number);
}

int readReal(std::string_view field, double& value) {
  value = 0;
  std::string_view s = trimBlanks(field);
  std::size_t i = 0;
  if (i < s.size() && (s[i] == '+' || s[i] == '-')) ++i;
  const std::size_t intDigits = digitRun(s, i);
  i += intDigits;
  std::size_t fracDigits = 0;
  if (i < s.size() && s[i] == '.') {
    ++i;
    fracDigits = digitRun(s, i);
    i += fracDigits;
  }
  if (intDigits + fracDigits == 0) return 1;
  const std::size_t mantissaEnd = i;
  bool negativeExponent = false;
  if (i < s.size() && (s[i] == 'E' || s[i] == 'e' || s[i] == 'D' || s[i] == 'd')) {
    ++i;
    if (i < s.size() && (s[i] == '+' || s[i] == '-')) negativeExponent = s[i++] == '-';
    const std::size_t expDigits = digitRun(s, i);
    if (expDigits == 0) return 1;
    i += expDigits;
  }
  if (i != s.size()) return 1;

  // from_chars wants no "+" and no "D", and does not depend on the locale.
  std::string plain(s);
  if (mantissaEnd < plain.size()) plain[mantissaEnd] = 'e';
  if (plain[0] == '+') plain.erase(0, 1);
  double read = 0;
  const auto [ptr, ec] = std::from_chars(plain.data(), plain.data() + plain.size(), read);
  if (ec == std::errc::result_out_of_range && negativeExponent) {
    // Too small for a double, unless the digits alone are already too large.
    double mantissa = 0;
    const std::size_t digitsEnd = plain.find('e');
    if (std::from_chars(plain.data(), plain.data() + digitsEnd, mantissa).ec != std::errc{}) return 1;
    read = 0;
  } else if (ec != std::errc{} || ptr != plain.data() + plain.size() || !std::isfinite(read)) {
    return 1;
  }
  value = read == 0 ? 0.0 : read;
  return 0;
}

int readInteger(std::string_view field, long long& value) {
  value = 0;
  std::string_view s = trimBlanks(field);
  std::size_t i = 0;
  const bool negative = !s.empty() && s[0] == '-';
  if (!s.empty() && (s[0] == '+' || s[0] == '-')) ++i;
  if (digitRun(s, i) == 0 || i + digitRun(s, i) != s.size()) return 1;
  std::string plain(s.substr(i));
  if (negative) plain.insert(0, 1, '-');
  long long read = 0;
  const auto [ptr, ec] = std::from_chars(plain.data(), plain.data() + plain.size(), read);
  if (ec != std::errc{} || ptr != plain.data() + plain.size()) return 1;
  value = read;
  return 0;
}

int readI(std::string_view text, int w, long long& value) {
  const std::string_view field = text.substr(0, w < 0 ? 0 : static_cast<std::size_t>(w));
  if (trimBlanks(field).empty()) {
    value = 0;
    return 0;
  }
  return readInteger(field, value);
}

FixedLine& FixedLine::i(int w, long long value) { return text(formatI(w, value)); }
FixedLine& FixedLine::i(int w, int m, long long value) { return text(formatI(w, m, value)); }
FixedLine& FixedLine::f(int w, int d, double value) { return text(formatF(w, d, value)); }
FixedLine& FixedLine::a(int w, std::string_view field) {
  return text(padRight(field, w < 0 ? 0 : static_cast<std::size_t>(w)));
}
FixedLine& FixedLine::x(int w) {
  if (w > 0) line_.append(static_cast<std::size_t>(w), ' ');
  return *this;
}
FixedLine& FixedLine::text(std::string_view literal) {
  line_.append(literal);
  return *this;
}

}  // namespace text
