// Drawing a report: on screen and in images each page is a white sheet with
// the text in Liberation Mono; on a printer each page of the report starts a
// new sheet, at the pitch of the report's width code or narrower when its
// lines would not fit otherwise.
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

// Prints every page on `printer` (a real printer or a PDF file). False when
// the painter cannot start on it.
bool PrintReport(const Report& report, QPagedPaintDevice& printer);

}  // namespace kwy
