// Printing a window's image. With ZUNTA_PRINT_COMMAND set, the user confirms
// and the image goes as a PDF file to that program (its one argument, started
// with an argument vector, never through a shell); without it the user names
// the PDF file the image is written to.
#pragma once

#include <functional>

#include <QImage>
#include <QString>

#include "platform/kit/view.h"

class QWidget;

namespace kit {

// Runs `work` (the wait for the print command) while the windows keep
// painting and take no input; returns what `work` returned.
using OutsideWait = std::function<int(const std::function<int()>&)>;

// 1 printed, 0 cancelled by the user, -1 failed.
int printImage(QWidget* parent, const QImage& image, const PrintRequest& request, const OutsideWait& waitOutside);

// Writes the image as a one-page PDF: scalePercent of its size at 96 dots an
// inch, made smaller when it does not fit the page. False when it failed.
bool writeImagePdf(const QImage& image, const PrintRequest& request, const QString& path);

}  // namespace kit
