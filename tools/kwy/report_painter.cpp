#include "tools/kwy/report_painter.h"

#include <QFontMetricsF>
#include <QPageLayout>
#include <QString>
#include <algorithm>
#include <cmath>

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

QSizeF SheetLayout::total(std::size_t pages) const {
  const double count = static_cast<double>(std::max<std::size_t>(pages, 1));
  return {sheet.width() + 2 * gap, count * sheet.height() + (count + 1) * gap};
}

SheetLayout ScreenLayout(const Report& report, int pixelSize) {
  SheetLayout layout;
  layout.font = ReportFont(pixelSize);
  const QFontMetricsF metrics(layout.font);
  layout.charWidth = metrics.horizontalAdvance(QLatin1Char('M'));
  layout.lineHeight = metrics.lineSpacing();
  layout.ascent = metrics.ascent();
  layout.margin = 3 * layout.charWidth;
  layout.gap = 2 * layout.charWidth;
  std::size_t rows = 1;
  for (const ReportPage& page : report.pages) rows = std::max(rows, page.lines.size());
  const double width =
      static_cast<double>(std::max<std::size_t>(report.columns, 80)) * layout.charWidth + 2 * layout.margin;
  const double textHeight = static_cast<double>(rows) * layout.lineHeight + 2 * layout.margin;
  const double paperHeight = report.landscape ? width / kPaperRatio : width * kPaperRatio;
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
  QImage image(static_cast<int>(std::ceil(total.width())), static_cast<int>(std::ceil(total.height())),
               QImage::Format_RGB32);
  image.fill(Qt::white);
  QPainter painter(&image);
  painter.setRenderHint(QPainter::TextAntialiasing);
  PaintReport(painter, report, layout);
  return image;
}

bool PrintReport(const Report& report, QPagedPaintDevice& printer) {
  printer.setPageOrientation(report.landscape ? QPageLayout::Landscape : QPageLayout::Portrait);
  QPainter painter;
  if (!painter.begin(&printer)) return false;
  const QRectF area = printer.pageLayout().paintRectPixels(printer.logicalDpiX());
  // The report's pitch: a monospace character is 0.6 of the font's size, so
  // p characters per inch take a font of 72 / (0.6 p) points.
  QFont font(kFontFamily);
  font.setStyleHint(QFont::Monospace);
  font.setFixedPitch(true);
  font.setPointSizeF(120.0 / PitchOf(report.widthCode));
  QFontMetricsF metrics(font, &printer);
  const double columns = static_cast<double>(std::max<std::size_t>(report.columns, 1));
  const double needed = columns * metrics.horizontalAdvance(QLatin1Char('M'));
  if (needed > area.width()) {
    font.setPointSizeF(font.pointSizeF() * area.width() / needed);
    metrics = QFontMetricsF(font, &printer);
  }
  painter.setFont(font);
  const double lineHeight = metrics.lineSpacing();
  const int rowsPerSheet = std::max(1, static_cast<int>(area.height() / lineHeight));
  bool first = true;
  for (const ReportPage& page : report.pages) {
    // A report page longer than the sheet goes on over the next sheets.
    std::size_t line = 0;
    do {
      if (!first) printer.newPage();
      first = false;
      double baseline = metrics.ascent();
      for (int row = 0; row < rowsPerSheet && line < page.lines.size(); ++row, ++line) {
        painter.drawText(QPointF(0, baseline), shown(page.lines[line]));
        baseline += lineHeight;
      }
    } while (line < page.lines.size());
  }
  return painter.end();
}

}  // namespace kwy
