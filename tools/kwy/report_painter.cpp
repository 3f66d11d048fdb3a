/*
 * Draws a report in two ways. For the screen, ScreenLayout measures one sheet size for the whole
 * report, and PaintReport draws the sheets below each other on a grey ground; RenderReport does
 * both into an image. For paper, PrintReport takes one font from the report's pitch and width,
 * then fits the line spacing and, if needed, the font to each page. Both ways draw line by line
 * from a baseline, so the ascent must always belong to the font in use.
 */
#include "tools/kwy/report_painter.h"

#include <QFontMetricsF>
#include <QPageLayout>
#include <QPageRanges>
#include <QString>
#include <algorithm>
#include <cmath>

#include "platform/kit_qt/qt_paper.h"

namespace kwy {

namespace {

constexpr double kPaperRatio = 1.4142;  // A4, height over width

QString shown(const std::string& utf8) { return QString::fromUtf8(utf8.data(), static_cast<qsizetype>(utf8.size())); }

}  // namespace

QFont ReportFont(int pixelSize) {
  QFont font(kFontFamily);
  font.setStyleHint(QFont::Monospace);
  font.setFixedPitch(true);
  font.setPixelSize(pixelSize);
  return font;
}

// One gap lies above each sheet and one below the last: 3 pages take 3 sheet heights and 4 gaps.
// No pages count as one, so the area never collapses.
QSizeF SheetLayout::total(std::size_t pages) const {
  const double count = static_cast<double>(std::max<std::size_t>(pages, 1));
  return {sheet.width() + 2 * gap, count * sheet.height() + (count + 1) * gap};
}

// All measures follow from the font, so a larger pixel size enlarges the whole sheet in
// proportion.
SheetLayout ScreenLayout(const Report& report, int pixelSize) {
  SheetLayout layout;
  layout.font = ReportFont(pixelSize);
  const QFontMetricsF metrics(layout.font);
  layout.charWidth = metrics.horizontalAdvance(QLatin1Char('M'));
  layout.lineHeight = metrics.lineSpacing();
  layout.ascent = metrics.ascent();
  layout.margin = 3 * layout.charWidth;
  layout.gap = 2 * layout.charWidth;
  // The longest page decides the height, as all sheets share one size.
  std::size_t rows = 1;
  for (const ReportPage& page : report.pages) rows = std::max(rows, page.lines.size());
  // Narrow reports still get a sheet 80 characters wide. With characters 8 pixels wide that is 640
  // plus two margins of 24, so 688; the portrait sheet is then 973 high and the landscape one 487.
  const double width =
      static_cast<double>(std::max<std::size_t>(report.columns, 80)) * layout.charWidth + 2 * layout.margin;
  const double textHeight = static_cast<double>(rows) * layout.lineHeight + 2 * layout.margin;
  const double paperHeight = report.landscape ? width / kPaperRatio : width * kPaperRatio;
  // A page with more lines than the A4 shape holds makes the sheets longer; the text is not made
  // smaller.
  layout.sheet = QSizeF(std::ceil(width), std::ceil(std::max(textHeight, paperHeight)));
  return layout;
}

void PaintReport(QPainter& painter, const Report& report, const SheetLayout& layout) {
  const QSizeF total = layout.total(report.pages.size());
  painter.fillRect(QRectF(QPointF(0, 0), total), QColor(128, 128, 128));
  painter.setFont(layout.font);
  double top = layout.gap;
  for (const ReportPage& page : report.pages) {
    const QRectF sheet(QPointF(layout.gap, top), layout.sheet);
    painter.fillRect(sheet, Qt::white);
    painter.setPen(QColor(64, 64, 64));
    painter.drawRect(sheet);
    painter.setPen(Qt::black);
    // drawText takes the baseline, not the top of the line, so the first line starts one ascent
    // below the margin.
    double baseline = top + layout.margin + layout.ascent;
    for (const std::string& line : page.lines) {
      painter.drawText(QPointF(layout.gap + layout.margin, baseline), shown(line));
      baseline += layout.lineHeight;
    }
    top += layout.sheet.height() + layout.gap;
  }
}

QImage RenderReport(const Report& report, int pixelSize) {
  const SheetLayout layout = ScreenLayout(report, pixelSize);
  const QSizeF total = layout.total(report.pages.size());
  // Rounded up, so that a fraction of a pixel does not cut off the right or bottom edge.
  QImage image(static_cast<int>(std::ceil(total.width())), static_cast<int>(std::ceil(total.height())),
               QImage::Format_RGB32);
  image.fill(Qt::white);
  QPainter painter(&image);
  painter.setRenderHint(QPainter::TextAntialiasing);
  PaintReport(painter, report, layout);
  return image;
}

void UseReportPaper(QPagedPaintDevice& printer, const Report& report) {
  kit::UseOfficePaper(printer, report.landscape ? QPageLayout::Landscape : QPageLayout::Portrait);
}

namespace {

// The type and spacing of one sheet's lines.
struct SheetType {
  QFont font;
  double ascent = 0;
  double lineHeight = 0;
};

// A font `fits` rejects made smaller until it fits: scaled by `scale`
// first, then a few steps more, since rounding inside the font may leave it
// a hair too large.
template <typename Fits>
void shrinkUntil(QFont& font, double scale, QPaintDevice& printer, Fits fits) {
  // The caller's scale does most of the work; each further step takes off 2 percent. The loop
  // stops at 1 point even if the text still does not fit, so it always ends.
  font.setPointSizeF(font.pointSizeF() * scale);
  while (!fits(QFontMetricsF(font, &printer)) && font.pointSizeF() > 1) font.setPointSizeF(font.pointSizeF() * 0.98);
}

// The report's pitch: a monospace character is 0.6 of the font's size, so p
// characters per inch take a font of 72 / (0.6 p) points. Narrower when the
// report's longest line would not fit the width of the sheet.
QFont pitchFont(const Report& report, double width, QPaintDevice& printer) {
  // Measured with the printer's own metrics, since widths on the screen can differ. The font is
  // only ever made smaller here, never widened to fill the sheet.
  QFont font(kFontFamily);
  font.setStyleHint(QFont::Monospace);
  font.setFixedPitch(true);
  // 72 / (0.6 p) is 120 / p: pitch 10 gives 12 points, pitch 12 gives 10.
  font.setPointSizeF(120.0 / PitchOf(report.widthCode));
  const double columns = static_cast<double>(std::max<std::size_t>(report.columns, 1));
  auto lineWidth = [&](const QFontMetricsF& m) { return columns * m.horizontalAdvance(QLatin1Char('M')); };
  const double needed = lineWidth(QFontMetricsF(font, &printer));
  if (needed > width)
    shrinkUntil(font, width / needed, printer, [&](const QFontMetricsF& m) { return lineWidth(m) <= width; });
  return font;
}

// `rows` lines on a sheet `height` high: the font's own spacing when they
// fit, else closer lines, and a smaller font once the lines would touch.
SheetType typeForRows(const QFont& pitch, std::size_t rows, double height, QPaintDevice& printer) {
  // For example, 100 rows with a spacing of 12 need 1200 on a sheet 1000 high, so the lines move
  // to 10 apart. If the font is 11 high it is scaled by 10/11; if it is 9 high it keeps its size.
  SheetType type{pitch, 0, 0};
  const QFontMetricsF metrics(type.font, &printer);
  type.lineHeight = metrics.lineSpacing();
  type.ascent = metrics.ascent();
  const double count = static_cast<double>(std::max<std::size_t>(rows, 1));
  if (count * type.lineHeight <= height) return type;
  type.lineHeight = height / count;
  if (metrics.height() > type.lineHeight)
    shrinkUntil(type.font, type.lineHeight / metrics.height(), printer,
                [&](const QFontMetricsF& m) { return m.height() <= type.lineHeight; });
  // Measured anew, because `metrics` still describes the font before it was made smaller.
  type.ascent = QFontMetricsF(type.font, &printer).ascent();
  return type;
}

}  // namespace

// Prints the chosen pages in report order, one sheet each. False means the painter could not start
// on the device or could not finish.
bool PrintReport(const Report& report, QPagedPaintDevice& printer) {
  QPainter painter;
  if (!painter.begin(&printer)) return false;
  const QRectF area = printer.pageLayout().paintRectPixels(printer.logicalDpiX());
  // Chosen once for the report, so the character width changes between pages only where
  // typeForRows has to shrink a crowded one.
  const QFont pitch = pitchFont(report, area.width(), printer);
  // Page numbers count from 1, and empty ranges mean the whole report.
  const QPageRanges chosen = printer.pageRanges();
  bool first = true;
  for (std::size_t number = 1; number <= report.pages.size(); ++number) {
    if (!chosen.isEmpty() && !chosen.contains(static_cast<int>(number))) continue;
    const ReportPage& page = report.pages[number - 1];
    // The device opens its first sheet itself, so a new one is asked for only before later printed
    // pages. For the list "2,4-5" that is twice, giving three sheets and no blank ones for the
    // skipped pages.
    if (!first) printer.newPage();
    first = false;
    // Fitted page by page, so one long page does not squeeze the lines of the others.
    const SheetType type = typeForRows(pitch, page.lines.size(), area.height(), printer);
    painter.setFont(type.font);
    double baseline = type.ascent;
    for (const std::string& line : page.lines) {
      painter.drawText(QPointF(0, baseline), shown(line));
      baseline += type.lineHeight;
    }
  }
  return painter.end();
}

}  // namespace kwy
