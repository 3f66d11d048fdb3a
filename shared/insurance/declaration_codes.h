// `DeclarationCodes`: four small numbers kept as the six-character text
// `terminationCodes` of the person record, written (I1, I2.2, I1, I1) and
// read back (I1, I2, I1, I1): code 1 the termination code (15.1), code 2 the
// days in insurance (16), codes 3 and 4 the two one-digit values after it.
#pragma once

#include <array>
#include <optional>
#include <string>
#include <string_view>

namespace insurance {

struct DeclarationCodes {
  std::array<int, 4> code{};  // [0] is code 1
  bool operator==(const DeclarationCodes&) const = default;
};

inline constexpr std::string_view kZeroCodesText = "00000 ";

// Nothing when the text does not read.
std::optional<DeclarationCodes> ReadDeclarationCodes(std::string_view text);
// Six characters; a code too wide for its place is written as asterisks.
std::string WriteDeclarationCodes(const DeclarationCodes& codes);

}  // namespace insurance
