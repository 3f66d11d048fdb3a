#include "shared/text/fixed_format.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <system_error>

#include "shared/text/rounding.h"

namespace text {

namespace {

// Numbers below this are written from a 64-bit integer; larger ones (a
// double holding a whole number beyond 2^64) from their exact decimal form.
constexpr double kIntegerDigitsLimit = 1e19;

void fillStars(std::span<char> field) { std::fill(field.begin(), field.end(), '*'); }

// The decimal digits of `value` at the end of `buffer`; the first of them.
char* digitsOf(unsigned long long value, char* end) {
  char* p = end;
  do {
    *--p = static_cast<char>('0' + value % 10);
    value /= 10;
  } while (value != 0);
  return p;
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

std::string blankField(int w) { return std::string(w > 0 ? static_cast<std::size_t>(w) : 0, ' '); }

}  // namespace

std::string formatI(int w, long long value) { return formatI(w, 1, value); }

std::string formatI(int w, int m, long long value) {
  std::string out = blankField(w);
  putI(out, m, value);
  return out;
}

std::string formatF(int w, int d, double value) {
  std::string out = blankField(w);
  putF(out, d, value);
  return out;
}

void putI(std::span<char> field, int m, long long value) {
  if (field.empty()) return;
  if (m == 0 && value == 0) return std::fill(field.begin(), field.end(), ' ');
  if (m > static_cast<int>(field.size())) return fillStars(field);
  // The magnitude as unsigned, so that the most negative value has one too.
  const unsigned long long magnitude =
      value < 0 ? 0ULL - static_cast<unsigned long long>(value) : static_cast<unsigned long long>(value);
  char buffer[24];
  char* const end = buffer + sizeof buffer;
  const char* const first = digitsOf(magnitude, end);
  const std::size_t digits = static_cast<std::size_t>(end - first);
  const std::size_t zeros = m > static_cast<int>(digits) ? static_cast<std::size_t>(m) - digits : 0;
  const std::size_t size = (value < 0 ? 1 : 0) + zeros + digits;
  if (size > field.size()) return fillStars(field);
  char* out = std::fill_n(field.data(), field.size() - size, ' ');
  if (value < 0) *out++ = '-';
  out = std::fill_n(out, zeros, '0');
  std::copy(first, static_cast<const char*>(end), out);
}

namespace {

// Fw.d of a number below 10^19 units of its last decimal, its digits taken
// from a 64-bit integer straight into place, right to left.
void putScaled(std::span<char> field, std::size_t decimals, unsigned long long units, bool negative) {
  char buffer[48];
  char* const end = buffer + sizeof buffer;
  char* first = end;
  if (decimals == 0) *--first = '.';
  for (std::size_t k = 0; k < decimals; ++k) {
    *--first = static_cast<char>('0' + units % 10);
    units /= 10;
  }
  if (decimals > 0) *--first = '.';
  const bool zeroBeforePoint = units == 0;
  first = digitsOf(units, first);
  std::size_t size = (negative ? 1 : 0) + static_cast<std::size_t>(end - first);
  // The "0" before the point goes only when the field would overflow.
  if (size > field.size() && zeroBeforePoint && decimals > 0) {
    ++first;
    --size;
  }
  if (size > field.size()) return fillStars(field);
  char* out = std::fill_n(field.data(), field.size() - size, ' ');
  if (negative) *out++ = '-';
  std::copy(static_cast<const char*>(first), static_cast<const char*>(end), out);
}

// More decimals than this go the long way.
constexpr std::size_t kScaledDecimalsLimit = 24;

}  // namespace

void putF(std::span<char> field, int d, double value) {
  if (field.empty()) return;
  const std::size_t decimals = d > 0 ? static_cast<std::size_t>(d) : 0;
  const double scaled = detail::roundedScaledMagnitude(value, static_cast<int>(decimals));
  if (!std::isfinite(scaled)) return fillStars(field);
  if (scaled < kIntegerDigitsLimit && decimals <= kScaledDecimalsLimit)
    return putScaled(field, decimals, static_cast<unsigned long long>(scaled), value < 0 && scaled != 0.0);
  // A whole number of units of the last decimal; its exact decimal digits.
  char buffer[400];
  char* const end = buffer + sizeof buffer;
  const char* first = nullptr;
  if (scaled < kIntegerDigitsLimit) {
    first = digitsOf(static_cast<unsigned long long>(scaled), end);
  } else {
    const auto [written, ec] = std::to_chars(buffer, end, scaled, std::chars_format::fixed, 0);
    if (ec != std::errc{}) return fillStars(field);
    first = std::copy_backward(buffer, written, end);
  }
  // At least d + 1 digits, zeros in front; the point before the last d.
  const std::size_t digits = static_cast<std::size_t>(end - first);
  const std::size_t zeros = digits < decimals + 1 ? decimals + 1 - digits : 0;
  const std::size_t total = zeros + digits;
  const auto digitAt = [&](std::size_t i) { return i < zeros ? '0' : first[i - zeros]; };
  const bool negative = value < 0 && scaled != 0.0;
  std::size_t size = (negative ? 1 : 0) + total + 1;
  // The "0" before the point goes only when the field would overflow.
  std::size_t from = 0;
  if (size > field.size() && total - decimals == 1 && digitAt(0) == '0' && decimals > 0) {
    from = 1;
    --size;
  }
  if (size > field.size()) return fillStars(field);
  char* out = std::fill_n(field.data(), field.size() - size, ' ');
  if (negative) *out++ = '-';
  for (std::size_t i = from; i < total; ++i) {
    if (i == total - decimals) *out++ = '.';
    *out++ = digitAt(i);
  }
  if (decimals == 0) *out = '.';
}

Parsed readReal(std::string_view field, double& value) {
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
  if (intDigits + fracDigits == 0) return Parsed::NotANumber;
  const std::size_t mantissaEnd = i;
  bool negativeExponent = false;
  if (i < s.size() && (s[i] == 'E' || s[i] == 'e' || s[i] == 'D' || s[i] == 'd')) {
    ++i;
    if (i < s.size() && (s[i] == '+' || s[i] == '-')) negativeExponent = s[i++] == '-';
    const std::size_t expDigits = digitRun(s, i);
    if (expDigits == 0) return Parsed::NotANumber;
    i += expDigits;
  }
  if (i != s.size()) return Parsed::NotANumber;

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
    if (std::from_chars(plain.data(), plain.data() + digitsEnd, mantissa).ec != std::errc{}) return Parsed::NotANumber;
    read = 0;
  } else if (ec != std::errc{} || ptr != plain.data() + plain.size() || !std::isfinite(read)) {
    return Parsed::NotANumber;
  }
  value = read == 0 ? 0.0 : read;
  return Parsed::Number;
}

Parsed readInteger(std::string_view field, long long& value) {
  value = 0;
  std::string_view s = trimBlanks(field);
  std::size_t i = 0;
  const bool negative = !s.empty() && s[0] == '-';
  if (!s.empty() && (s[0] == '+' || s[0] == '-')) ++i;
  if (digitRun(s, i) == 0 || i + digitRun(s, i) != s.size()) return Parsed::NotANumber;
  std::string plain(s.substr(i));
  if (negative) plain.insert(0, 1, '-');
  long long read = 0;
  const auto [ptr, ec] = std::from_chars(plain.data(), plain.data() + plain.size(), read);
  if (ec != std::errc{} || ptr != plain.data() + plain.size()) return Parsed::NotANumber;
  value = read;
  return Parsed::Number;
}

Parsed readI(std::string_view text, int w, long long& value) {
  const std::string_view field = text.substr(0, w < 0 ? 0 : static_cast<std::size_t>(w));
  if (trimBlanks(field).empty()) {
    value = 0;
    return Parsed::Number;
  }
  return readInteger(field, value);
}

namespace {

// The next w characters of the line, for an item to be written over.
std::span<char> grow(std::string& line, int w) {
  const std::size_t at = line.size();
  line.resize(at + (w > 0 ? static_cast<std::size_t>(w) : 0));
  return std::span<char>(line).subspan(at);
}

}  // namespace

FixedLine& FixedLine::i(int w, long long value) { return i(w, 1, value); }
FixedLine& FixedLine::i(int w, int m, long long value) {
  putI(grow(line_, w), m, value);
  return *this;
}
FixedLine& FixedLine::f(int w, int d, double value) {
  putF(grow(line_, w), d, value);
  return *this;
}
FixedLine& FixedLine::a(int w, std::string_view field) {
  const std::span<char> out = grow(line_, w);
  const std::size_t taken = std::min(field.size(), out.size());
  std::fill(std::copy_n(field.begin(), taken, out.begin()), out.end(), ' ');
  return *this;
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
