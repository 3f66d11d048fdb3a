#include "tools/rudo/display_line.h"

#include <charconv>
#include <cmath>

#include "platform/os/cp1251.h"

namespace rudo {

using namespace cp1251::literals;

namespace {

constexpr double kUpperLimit = 10'000'000'000.0;
constexpr double kLowerLimit = -1'000'000'000.0;

}  // namespace

std::string valueLine(double value, std::string_view mark) {
  if (!std::isfinite(value) || value > kUpperLimit || value < kLowerLimit) {
    std::string line = "препълване"_cp;
    line.resize(kDisplayWidth, ' ');
    return line;
  }
  // to_chars, not printf: the decimal point must not follow the user's locale.
  char digits[64];
  auto [end, ec] = std::to_chars(digits, digits + sizeof digits, value, std::chars_format::fixed, 5);
  std::string number = ec == std::errc{} ? std::string(digits, end) : std::string();
  // A tiny negative result rounds to zero; it should not read "-0.00000".
  if (number == "-0.00000") number.erase(0, 1);
  if (number.empty() || number.size() > kNumberWidth) number.assign(kNumberWidth, '*');
  std::string line(kNumberWidth - number.size(), ' ');
  line += number;
  line += mark;
  return line;
}

std::string copyText(std::string_view line) {
  const std::string_view number = line.substr(0, kNumberWidth);
  std::size_t first = 0;
  while (first < number.size() && (number[first] == ' ' || number[first] == '\0')) ++first;
  return std::string(number.substr(first));
}

}  // namespace rudo
