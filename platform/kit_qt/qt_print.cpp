/*
 * Draws a window image into a one-page PDF and either hands it to a print command or keeps it
 * where the user chose. The command path asks first, finds the program, writes the PDF into a
 * temporary folder and waits for the exit code. Failures after the user's consent are shown in a
 * warning and return -1; a cancelled question or dialog returns 0 without one.
 */
#include "platform/kit_qt/qt_print.h"

#include <string>

#include <QDir>
#include <QFile>
#include <QFileDialog>
#include <QMessageBox>
#include <QPainter>
#include <QPdfWriter>
#include <QStandardPaths>
#include <QTemporaryDir>

#include "platform/kit_qt/qt_paper.h"
#include "platform/kit_qt/qt_view.h"
#include "platform/os/process.h"

namespace kit {

bool writeImagePdf(const QImage& image, const PrintRequest& request, const QString& path) {
  // A PDF writer of its own, not a printer: no print system is asked.
  QPdfWriter printer(path);
  printer.setResolution(600);
  printer.setTitle(fromKit(request.documentTitle));
  // The paper is set before painting begins, because the page size in pixels below is taken from
  // it.
  UseOfficePaper(printer, request.landscape ? QPageLayout::Landscape : QPageLayout::Portrait);
  QPainter painter;
  if (!painter.begin(&printer)) return false;
  // The area inside the margins, in pixels of the writer's resolution. The painter's origin is its
  // top left corner, so the target starts at 0, 0.
  const QRect page = printer.pageLayout().paintRectPixels(printer.resolution());
  const int percent = request.scalePercent > 0 ? request.scalePercent : 100;
  // At 100 percent one image pixel covers 600 / 96 = 6.25 device pixels. An image 960 wide would
  // need 6000, but portrait A4 inside 10 mm margins has about 4488, so the scale drops to about
  // 4.675.
  double scale = printer.resolution() / 96.0 * percent / 100.0;
  // The smaller ratio serves both directions, so the image keeps its proportions.
  const double fit =
      std::min(static_cast<double>(page.width()) / image.width(), static_cast<double>(page.height()) / image.height());
  if (scale > fit) scale = fit;
  const QRectF target(0, 0, image.width() * scale, image.height() * scale);
  painter.drawImage(target, image);
  // The file is finished here, so this result counts as part of the success.
  return painter.end();
}

namespace {

// The print command as an administrator names it: a path, or a program of
// the program folder, or one found in the absolute folders of PATH (a
// relative one would be the data folder). Empty when there is none.
QString printProgram(const QString& command) {
  // A name with a slash is taken as given, without checking that it exists.
  if (command.contains('/')) return command;
  if (const std::string own = os::resolveProgram(command.toStdString()); !own.empty())
    return QString::fromStdString(own);
  QStringList folders;
  for (const QString& folder : qEnvironmentVariable("PATH").split(':', Qt::SkipEmptyParts))
    if (QDir::isAbsolutePath(folder)) folders << folder;
  // With an empty folder list findExecutable would search PATH itself, relative folders included.
  return folders.isEmpty() ? QString() : QStandardPaths::findExecutable(command, folders);
}

int printFailed(QWidget* parent, const QString& why) {
  QMessageBox::warning(parent, QStringLiteral("Печат"), why);
  return -1;
}

}  // namespace

int printImage(QWidget* parent, const QImage& image, const PrintRequest& request, const OutsideWait& waitOutside) {
  const QString title = fromKit(request.documentTitle);
  QString fileName = title.isEmpty() ? QStringLiteral("печат") : title;
  // A slash in the title would otherwise be read as a folder in the file's path.
  fileName.replace('/', '_');
  const QString command = qEnvironmentVariable("ZUNTA_PRINT_COMMAND");
  if (!command.isEmpty()) {
    QMessageBox ask(QMessageBox::Question, title.isEmpty() ? QStringLiteral("Печат") : title,
                    QStringLiteral("Да отпечатам ли \"%1\"?").arg(title), QMessageBox::Ok | QMessageBox::Cancel,
                    parent);
    ask.setDefaultButton(QMessageBox::Ok);
    if (ask.exec() != QMessageBox::Ok) return 0;
    const QString program = printProgram(command);
    if (program.isEmpty())
      return printFailed(parent,
                         QStringLiteral("Нищо не е отпечатано: програмата за печат \"%1\" (ZUNTA_PRINT_COMMAND) "
                                        "не е намерена нито в папката на програмите, нито в PATH.")
                             .arg(command));
    // A print queue names the job after the file.
    QTemporaryDir folder;
    // The folder is removed when this block is left, so the file lasts only until the command has
    // ended; a command that returns early must have taken its own copy.
    const QString pdf = folder.filePath(fileName + ".pdf");
    if (!folder.isValid() || !writeImagePdf(image, request, pdf))
      return printFailed(parent, QStringLiteral("Нищо не е отпечатано: файлът за печат не можа да бъде създаден (%1).")
                                     .arg(folder.isValid() ? pdf : folder.errorString()));
    const std::string file = pdf.toStdString();
    const std::string path = program.toStdString();
    // -1 is kept apart from other codes: there nothing was printed, while a nonzero exit leaves
    // the outcome unknown.
    const int exit = waitOutside([&] { return os::runAndWait(path, {file}); });
    if (exit == -1)
      return printFailed(
          parent,
          QStringLiteral("Нищо не е отпечатано: програмата за печат \"%1\" не можа да бъде стартирана или не завърши.")
              .arg(program));
    if (exit != 0)
      return printFailed(parent, QStringLiteral("Програмата за печат \"%1\" завърши с код %2: отпечатването не е "
                                                "потвърдено. Вижте опашката на принтера.")
                                     .arg(program)
                                     .arg(exit));
    return 1;
  }
  QFileDialog dialog(parent, QStringLiteral("Печат във файл PDF"), fileName + ".pdf", QStringLiteral("PDF (*.pdf)"));
  dialog.setOption(QFileDialog::DontUseNativeDialog);
  dialog.setAcceptMode(QFileDialog::AcceptSave);
  dialog.setDefaultSuffix(QStringLiteral("pdf"));
  // Closing the dialog without a file counts as cancelled, not failed.
  if (dialog.exec() != QDialog::Accepted || dialog.selectedFiles().isEmpty()) return 0;
  const QString path = dialog.selectedFiles().first();
  if (!writeImagePdf(image, request, path))
    return printFailed(parent, QStringLiteral("Файлът %1 не можа да бъде записан.").arg(path));
  return 1;
}

}  // namespace kit
