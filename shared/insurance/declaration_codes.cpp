/*
 * Converts the codes between numbers and text, with both directions keeping the same column
 * layout.
 */
#include "shared/insurance/declaration_codes.h"

#include "shared/text/field.h"
#include "shared/text/fixed_format.h"

namespace insurance {

std::optional<DeclarationCodes> ReadDeclarationCodes(std::string_view text) {
  // Padding keeps every start position inside a short text. "10520 " reads as 1, 5, 2, 0; the
  // sixth character is ignored.
  const std::string padded = text::padRight(text, 6);
  const std::string_view t = padded;
  constexpr std::size_t kStart[4] = {0, 1, 3, 4};
  constexpr int kWidth[4] = {1, 2, 1, 1};
  DeclarationCodes codes;
  for (std::size_t i = 0; i < 4; ++i) {
    long long value = 0;
    if (text::readI(t.substr(kStart[i]), kWidth[i], value) == text::Parsed::NotANumber) return std::nullopt;
    codes.code[i] = static_cast<int>(value);
  }
  return codes;
}

std::string WriteDeclarationCodes(const DeclarationCodes& codes) {
  text::FixedLine line;
  // The two-digit form keeps the columns fixed: 5 is written as "05".
  line.i(1, codes.code[0]).i(2, 2, codes.code[1]).i(1, codes.code[2]).i(1, codes.code[3]).x(1);
  return line.str();
}

}  // namespace insurance
