/*
 * Builds the firm line from the engine's header and open period.
 */
#include "shared/record_io/firm_line.h"

#include "shared/text/code_page.h"
#include "shared/text/field.h"

namespace record_io {

std::string FirmName(const engine::PeriodHeader& header) {
  // Unmasking comes first, as padding and conversion need the readable name. The name, separator
  // and period take 30 characters; blanks fill the rest.
  std::string firm = text::padRight(text::UnmaskFirmName(header.get(engine::hdr::firmName)), 20);
  text::DosToWinCyrillic(firm);
  return firm;
}

std::string FirmLine(const engine::RecordEngine& engine) {
  const dates::Period& period = engine.period();
  return text::padRight(FirmName(engine.header()) + " * " + period.monthDigits() + "." + period.yearText(),
                        kFirmLineWidth);
}

}  // namespace record_io
