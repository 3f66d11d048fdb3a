// The firm line at the top of the entry windows: the firm's name and the open
// period, "Демо Търговия ООД    * 03.2026", blank-padded to 100 characters.
#pragma once

#include <string>

#include "shared/engine/record_engine.h"

namespace record_io {

inline constexpr std::size_t kFirmLineWidth = 100;

// The header's firm name, unmasked, in code page 1251 (20 characters).
std::string FirmName(const engine::PeriodHeader& header);

// FirmName, " * ", the period's month "MM", "." and its four-digit year.
std::string FirmLine(const engine::RecordEngine& engine);

}  // namespace record_io
