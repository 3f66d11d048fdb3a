#include "platform/kit_qt/qt_print.h"

#include <cstdlib>
#include <string>

#include <QFile>
#include <QFileDialog>
#include <QMessageBox>
#include <QPainter>
#include <QPdfWriter>
#include <QTemporaryDir>

#include "platform/kit_qt/qt_view.h"
#include "platform/os/process.h"

namespace kit {

bool writeImagePdf(const QImage& image, const PrintRequest& request, const QString& path) {
  // A PDF writer of its own, not a printer: no print system is asked.
  QPdfWriter printer(path);
  printer.setResolution(600);
  printer.setTitle(fromKit(request.documentTitle));
  printer.setPageOrientation(request.landscape ? QPageLayout::Landscape : QPageLayout::Portrait);
  QPainter painter;
  if (!painter.begin(&printer)) return false;
  const QRect page = printer.pageLayout().paintRectPixels(printer.resolution());
  const int percent = request.scalePercent > 0 ? request.scalePercent : 100;
  double scale = printer.resolution() / 96.0 * percent / 100.0;
  const double fit =
      std::min(static_cast<double>(page.width()) / image.width(), static_cast<double>(page.height()) / image.height());
  if (scale > fit) scale = fit;
  const QRectF target(0, 0, image.width() * scale, image.height() * scale);
  painter.drawImage(target, image);
  return painter.end();
}

int printImage(QWidget* parent, const QImage& image, const PrintRequest& request, const OutsideWait& waitOutside) {
  const QString title = fromKit(request.documentTitle);
  const char* command = std::getenv("ZUNTA_PRINT_COMMAND");
  if (command && *command) {
    QMessageBox ask(QMessageBox::Question, title.isEmpty() ? QStringLiteral("Печат") : title,
                    QStringLiteral("Да отпечатам ли \"%1\"?").arg(title), QMessageBox::Ok | QMessageBox::Cancel,
                    parent);
    ask.setDefaultButton(QMessageBox::Ok);
    if (ask.exec() != QMessageBox::Ok) return 0;
    QTemporaryDir folder;
    if (!folder.isValid()) return -1;
    const QString pdf = folder.filePath("print.pdf");
    if (!writeImagePdf(image, request, pdf)) return -1;
    const std::string file = pdf.toStdString();
    return waitOutside([&] { return os::runAndWait(command, {file}); }) == 0 ? 1 : -1;
  }
  QString name = title.isEmpty() ? QStringLiteral("печат") : title;
  name.replace('/', '_');
  const QString path =
      QFileDialog::getSaveFileName(parent, QStringLiteral("Печат във файл PDF"), name + ".pdf",
                                   QStringLiteral("PDF (*.pdf)"), nullptr, QFileDialog::DontUseNativeDialog);
  if (path.isEmpty()) return 0;
  return writeImagePdf(image, request, path) ? 1 : -1;
}

}  // namespace kit
