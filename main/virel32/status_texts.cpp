/*
 * Builds the status bar texts from the engine's header and period, keeps each in `MainProgram` and
 * puts it in its field. ShowStatusTexts does the currency itself and leaves the rest to
 * ShowFirmAndPeriod, which can also run alone when the currency stays the same.
 */
#include "main/virel32/status_texts.h"

#include <algorithm>

#include "platform/kit/kit.h"
#include "platform/os/cp1251.h"
#include "shared/record_io/firm_line.h"
#include "shared/text/code_page.h"
#include "shared/text/field.h"

namespace virel32 {

using namespace cp1251::literals;

std::string FirmStatusText(const engine::PeriodHeader& header) {
  return text::padRight(record_io::FirmName(header), kStatusTextWidth);
}

std::string CurrencyStatusText(const dates::Period& period) {
  return text::padRight(
      " ВАЛУТНА ВЕРСИЯ на Базата Данни - "_cp.str() + "\"" + text::padRight(period.currencyCode(), 4) + "\"",
      kStatusTextWidth);
}

void ShowStatusTexts(MainProgram& p) {
  p.currencyText = CurrencyStatusText(p.engine.period());
  kit::statusBarPut(2, p.currencyText);
  ShowFirmAndPeriod(p);
}

void ShowFirmAndPeriod(MainProgram& p) {
  p.firmText = FirmStatusText(p.engine.header());
  p.periodText = p.engine.period().statusText(kStatusTextWidth);
  kit::statusBarPut(3, p.firmText);
  kit::statusBarPut(4, p.periodText);
}

void PutNoDatabaseFirmName(engine::RecordEngine& engine) {
  // Stored masked, so that the firm text shows it as it stands.
  std::string masked = "Няма отворена база  "_cp.str();
  text::WinToDosCyrillic(masked);
  // Flipping the top bit is its own inverse: 0x8D becomes 0x0D, and a second flip gives 0x8D back.
  for (char& c : masked) c = static_cast<char>(static_cast<unsigned char>(c) ^ 0x80);
  engine.setFirmName(masked);
}

}  // namespace virel32
