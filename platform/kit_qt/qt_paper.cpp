/*
 * Sets A4 with the standard margins in millimetres, and lifts margins chosen later to the least
 * allowed.
 */
#include "platform/kit_qt/qt_paper.h"

#include <QMarginsF>
#include <QPageSize>
#include <algorithm>

namespace kit {

void UseOfficePaper(QPagedPaintDevice& device, QPageLayout::Orientation orientation) {
  device.setPageSize(QPageSize(QPageSize::A4));
  device.setPageOrientation(orientation);
  device.setPageMargins(QMarginsF(kSheetMarginMm, kSheetMarginMm, kSheetMarginMm, kSheetMarginMm),
                        QPageLayout::Millimeter);
}

void KeepPrintableMargins(QPagedPaintDevice& device) {
  const QMarginsF chosen = device.pageLayout().margins(QPageLayout::Millimeter);
  // Each side is judged alone: 3 mm on the left becomes 5, while 12 mm on the right stays.
  const QMarginsF kept(std::max(chosen.left(), kLeastSheetMarginMm), std::max(chosen.top(), kLeastSheetMarginMm),
                       std::max(chosen.right(), kLeastSheetMarginMm), std::max(chosen.bottom(), kLeastSheetMarginMm));
  // The device is written to only when a side was raised.
  if (kept != chosen) device.setPageMargins(kept, QPageLayout::Millimeter);
}

}  // namespace kit
