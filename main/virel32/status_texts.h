// The three texts of the main window's status bar: the currency of the
// database (second field), the firm (third) and the working period (fourth), 40
// characters each.
#pragma once

#include <string>

#include "main/virel32/main_program.h"
#include "shared/dates/period.h"

namespace virel32 {

inline constexpr std::size_t kStatusTextWidth = 40;

// The firm name of the header image, unmasked and in code page 1251.
std::string FirmStatusText(const engine::PeriodHeader& header);
// " ВАЛУТНА ВЕРСИЯ на Базата Данни - " and the currency code in quotes.
std::string CurrencyStatusText(const dates::Period& period);

// Builds all three and shows them.
void ShowStatusTexts(MainProgram& p);
// Builds the firm and period texts from the current header image and shows
// them (the currency text stays).
void ShowFirmAndPeriod(MainProgram& p);

// The header image's firm name before any header has been read.
void PutNoDatabaseFirmName(engine::RecordEngine& engine);

}  // namespace virel32
