// Drawing a report: on screen and in images each page is a white sheet with
// the text in Liberation Mono; on a printer each page of the report is one
// sheet, at the pitch of the report's width code, narrower when its lines
// would not fit the sheet's width, and with its lines closer together (and
// smaller, when they would touch) when the page is longer than the sheet.
#pragma once

#include <QFont>
#include <QImage>
#include <QPagedPaintDevice>
#include <QPainter>
#include <QSizeF>

#include "tools/kwy/report_file.h"

namespace kwy {

inline constexpr const char* kFontFamily = "Liberation Mono";

// The monospace font of the viewer at a pixel size.
QFont ReportFont(int pixelSize);

// The sheets of the screen: size of one sheet and where its text starts.
struct SheetLayout {
  QFont font;
  double charWidth = 0;
  double lineHeight = 0;
  double ascent = 0;
  double margin = 0;
  QSizeF sheet;    // every sheet has the same size
  double gap = 0;  // between two sheets and around them

  QSizeF total(std::size_t pages) const;
};

// Sheets as wide as the report's longest line (at least 80 characters) and
// as high as its longest page, no less than paper of that width would be.
SheetLayout ScreenLayout(const Report& report, int pixelSize = 14);

// Draws every page below each other on a grey ground, starting at (0, 0).
void PaintReport(QPainter& painter, const Report& report, const SheetLayout& layout);

// The whole report as one image (the --png option of the viewer).
QImage RenderReport(const Report& report, int pixelSize = 14);

// Dots per inch of the PDF files the viewer writes.
inline constexpr int kPdfResolution = 600;

// The paper a report is printed on, before a print dialog may change it:
// A4 with margins every printer can print, across the sheet when the report
// is marked so.
void UseReportPaper(QPagedPaintDevice& printer, const Report& report);

// Prints the pages of the report that the printer's page ranges hold (all of
// them when it holds none), each on a sheet of its own, on the paper and in
// the orientation the printer is set to. `printer` is a real printer or a
// PDF file. False when the painter cannot start on it.
bool PrintReport(const Report& report, QPagedPaintDevice& printer);

}  // namespace kwy
