// Paper as every office printer takes it: A4, with a margin all round that
// keeps the ink off the outer edge of the sheet, where most printers cannot
// print (their least margins lie between 3 and 5 mm).
#pragma once

#include <QPageLayout>
#include <QPagedPaintDevice>

namespace kit {

inline constexpr double kSheetMarginMm = 10;
inline constexpr double kLeastSheetMarginMm = 5;

// A4 in `orientation`, margins of kSheetMarginMm.
void UseOfficePaper(QPagedPaintDevice& device, QPageLayout::Orientation orientation);

// Raises each margin below kLeastSheetMarginMm (chosen in a print dialog) to
// it; the page size, the orientation and the other margins stay.
void KeepPrintableMargins(QPagedPaintDevice& device);

}  // namespace kit
