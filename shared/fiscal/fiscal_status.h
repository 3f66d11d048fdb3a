// The status word of the fiscal printer: four hexadecimal characters,
// "0000" when all is well, else one bit for what went wrong.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>

namespace fiscal {

// The 32-character message of a status word. Only a word with exactly one
// of the twelve known bits set has its own message; every other word is an
// exchange error. Empty for "0000".
std::string FiscalStatusMessage(std::string_view status);

// AllWell for "0000"; else shows the word's message: Reported.
enum class [[nodiscard]] PrinterStatus{AllWell, Reported};
PrinterStatus ShowFiscalPrinterStatus(std::string_view status);

}  // namespace fiscal
